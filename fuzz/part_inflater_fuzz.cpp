// Our inflating of a deflated part against libzip's on the same entry: the bytes, the steps in
// which they come and the failure must be exactly libzip's, whatever the damage. The input is
// either the entry's compressed bytes as they are, or a text deflated and then damaged as its
// first bytes say: a byte flipped, the compressed size cut or stretched, another size or CRC
// declared.
//
// Input: byte 0 flags (bit 0: the rest is the compressed data itself; bit 1: declare the CRC of
// bytes 1-4; bit 2: declare the size of bytes 5-8; bit 3: flip byte [9-10] of the data with byte
// 11; bit 4: declare the compressed size cut by byte 12; bit 5: stretched by it), byte 13 the
// read size in KiB (1 to 256), then the data or the text.

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/failure.h"
#include "fuzz/fuzz_support.h"
#include "workbook/package/part_inflater.h"

namespace {

constexpr const char* kPart = "xl/worksheets/sheet1.xml";
constexpr std::size_t kHeader = 14;
// A small input can inflate a thousand times over: both readings stop after this many reads.
constexpr int kMaxReads = 64;

std::uint32_t littleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A zip of one deflated entry holding `data`, declared as `size` bytes of CRC `crc` packed into
// `packed` bytes.
std::string zipOf(const std::string& data, std::uint32_t packed, std::uint32_t size,
                  std::uint32_t crc) {
    const std::string name = kPart;
    auto fields = [&](std::string& out) {
        put16(out, 20);    // version needed
        put16(out, 0);     // flags
        put16(out, 8);     // deflated
        put16(out, 0);     // time
        put16(out, 0x21);  // date: 1980-01-01
        put32(out, crc);
        put32(out, packed);
        put32(out, size);
        put16(out, static_cast<std::uint32_t>(name.size()));
        put16(out, 0);  // extra field
    };
    std::string zip;
    put32(zip, 0x04034b50);
    fields(zip);
    zip += name + data;
    const auto directory = static_cast<std::uint32_t>(zip.size());
    put32(zip, 0x02014b50);
    put16(zip, 20);  // made by
    fields(zip);
    put16(zip, 0);  // comment
    put16(zip, 0);  // disk
    put16(zip, 0);  // internal attributes
    put32(zip, 0);  // external attributes
    put32(zip, 0);  // local header at 0
    zip += name;
    const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directory;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 1);
    put16(zip, 1);
    put32(zip, directorySize);
    put32(zip, directory);
    put16(zip, 0);
    return zip;
}

std::string deflated(const std::string& text) {
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        cs::fuzz::finding("deflateInit2 failed");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) cs::fuzz::finding("deflate did not finish");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct Archive {
    explicit Archive(const std::string& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source != nullptr) {
            handle = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (handle == nullptr) zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~Archive() {
        if (handle != nullptr) zip_discard(handle);
    }
    zip_t* handle = nullptr;
};

// The sizes of the reads, the bytes, then how the reading ended.
std::string withLibzip(const std::string& bytes, std::size_t chunk) {
    Archive archive(bytes);
    if (archive.handle == nullptr) return "no archive";
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.handle, 0, 0, &st) != 0) return "no stat";
    zip_file_t* file = zip_fopen_index(archive.handle, 0, 0);
    if (file == nullptr) return std::string("cannot be read: ") + zip_strerror(archive.handle);
    std::string out;
    std::unique_ptr<char[]> buffer(new char[chunk]);
    std::uint64_t total = 0;
    for (int reads = 0;; ++reads) {
        if (reads == kMaxReads) {
            out += "|more";
            break;
        }
        const zip_int64_t got = zip_fread(file, buffer.get(), chunk);
        if (got < 0) {
            out += std::string("|is damaged: ") + zip_file_strerror(file);
            break;
        }
        total += static_cast<std::uint64_t>(got);
        if (total > st.size) {
            out += "|inflates past the " + std::to_string(st.size) + " bytes the archive declares";
            break;
        }
        if (got == 0) {
            out += "|ended";
            break;
        }
        out += "|" + std::to_string(got) + ":" +
               std::string(buffer.get(), static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    return out;
}

std::string withPartInflater(const std::string& bytes, std::size_t chunk) {
    Archive archive(bytes);
    if (archive.handle == nullptr) return "no archive";
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.handle, 0, 0, &st) != 0) return "no stat";
    const std::string prefix = "file \"fuzz.xlsx\": part \"" + std::string(kPart) + "\" ";
    std::string out;
    try {
        cs::PartInflater part(archive.handle, 0, "fuzz.xlsx", kPart, UINT64_MAX);
        std::unique_ptr<char[]> buffer(new char[chunk]);
        for (int reads = 0;; ++reads) {
            if (reads == kMaxReads) {
                out += "|more";
                break;
            }
            const std::size_t got = part.read(buffer.get(), chunk);
            if (got == 0) {
                out += "|ended";
                break;
            }
            out += "|" + std::to_string(got) + ":" + std::string(buffer.get(), got);
        }
    } catch (const cs::Failure& failure) {
        const std::string& context = failure.context();
        out += context.rfind(prefix, 0) == 0 ? "|" + context.substr(prefix.size())
                                             : "|other: " + context;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) return 0;
    const std::uint8_t flags = data[0];
    const std::string rest(reinterpret_cast<const char*>(data) + kHeader, size - kHeader);
    std::string packed;
    std::uint32_t crc = 0, inflatedSize = 0;
    if (flags & 1) {
        packed = rest;
    } else {
        packed = deflated(rest);
        crc = static_cast<std::uint32_t>(
            crc32_z(0, reinterpret_cast<const Bytef*>(rest.data()), rest.size()));
        inflatedSize = static_cast<std::uint32_t>(rest.size());
    }
    if (flags & 2) crc = littleEndian32(data + 1);
    if (flags & 4) inflatedSize = littleEndian32(data + 5);
    if ((flags & 8) && !packed.empty()) {
        const std::size_t at = (data[9] | static_cast<std::size_t>(data[10]) << 8) % packed.size();
        packed[at] = static_cast<char>(packed[at] ^ (data[11] | 1));
    }
    auto declaredPacked = static_cast<std::uint32_t>(packed.size());
    if (flags & 16) declaredPacked -= std::min<std::uint32_t>(declaredPacked, data[12]);
    if (flags & 32) declaredPacked += data[12];
    const std::size_t chunk = (static_cast<std::size_t>(data[13]) % 256 + 1) * 1024;

    const std::string zip = zipOf(packed, declaredPacked, inflatedSize, crc);
    const std::string expected = withLibzip(zip, chunk);
    const std::string actual = withPartInflater(zip, chunk);
    if (actual != expected) {
        cs::fuzz::finding("our inflating differs from libzip's:\n  ours:   " +
                          actual.substr(0, 300) + "\n  libzip: " + expected.substr(0, 300));
    }
    return 0;
}
