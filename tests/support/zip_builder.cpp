#include "support/zip_builder.h"

#include <zip.h>

#include <stdexcept>

#include "support/paths.h"

namespace cs::test {

namespace {

void putLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint16_t littleEndian16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::string libzipMessage(zip_t* archive) {
    const char* message = zip_strerror(archive);
    return message != nullptr ? message : "unknown libzip error";
}

}  // namespace

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries, ZipMethod method) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("zip_open failed for " + path);
    for (const ZipEntry& entry : entries) {
        // libzip copies the bytes only at zip_close, so the source points into `entries`,
        // which outlives the archive here.
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (source == nullptr) {
            std::string message = libzipMessage(archive);
            zip_discard(archive);
            throw std::runtime_error("zip_source_buffer failed: " + message);
        }
        zip_int64_t index =
            zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            std::string message = libzipMessage(archive);
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("zip_file_add failed for " + entry.name + ": " + message);
        }
        zip_int32_t compression = method == ZipMethod::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), compression, 0) !=
            0) {
            std::string message = libzipMessage(archive);
            zip_discard(archive);
            throw std::runtime_error("zip_set_file_compression failed: " + message);
        }
    }
    if (zip_close(archive) != 0) {
        std::string message = libzipMessage(archive);
        zip_discard(archive);
        throw std::runtime_error("zip_close failed for " + path + ": " + message);
    }
}

std::string buildZip(const std::vector<ZipEntry>& entries, ZipMethod method) {
    TempDir folder;
    std::string path = folder.file("built.zip");
    writeZip(path, entries, method);
    return readFileBytes(path);
}

namespace {

// Writes `value` at `fieldAt` bytes into the local header and at `centralFieldAt` into the
// central-directory record of entry `name`.
void setRecordField(std::string& zipBytes, const std::string& name, std::size_t fieldAt,
                    std::size_t centralFieldAt, std::uint32_t value) {
    // Local header: signature, fields, name length at 26, name at 30.
    // Central record: signature, fields, name length at 28, name at 46.
    struct Record {
        const char* signature;
        std::size_t fieldAt, nameLengthAt, nameAt;
    };
    const Record records[] = {{"PK\x03\x04", fieldAt, 26, 30},
                              {"PK\x01\x02", centralFieldAt, 28, 46}};
    for (const Record& record : records) {
        bool found = false;
        for (std::size_t at = zipBytes.find(record.signature); at != std::string::npos;
             at = zipBytes.find(record.signature, at + 1)) {
            if (at + record.nameAt > zipBytes.size()) break;
            std::size_t length = littleEndian16(zipBytes, at + record.nameLengthAt);
            if (zipBytes.compare(at + record.nameAt, length, name) == 0 && length == name.size()) {
                putLittleEndian32(zipBytes, at + record.fieldAt, value);
                found = true;
            }
        }
        if (!found) throw std::runtime_error("no zip record for entry " + name);
    }
}

}  // namespace

void setDeclaredSize(std::string& zipBytes, const std::string& name, std::uint32_t size) {
    // The uncompressed size: at 22 in the local header, at 24 in the central record.
    setRecordField(zipBytes, name, 22, 24, size);
}

void setDeclaredCrc(std::string& zipBytes, const std::string& name, std::uint32_t crc) {
    // The CRC-32: at 14 in the local header, at 16 in the central record.
    setRecordField(zipBytes, name, 14, 16, crc);
}

}  // namespace cs::test
