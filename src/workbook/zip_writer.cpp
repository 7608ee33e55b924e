/*
 * Builds a zip archive in a libzip memory buffer and returns its bytes as a string. Adding an
 * entry only registers a source; libzip reads the data when finish() closes the archive, so input
 * archives and the strings in pending_ must last until then. The writer holds its own reference to
 * the buffer, which lets it read the result after the archive object is gone.
 */
#include "workbook/zip_writer.h"

#include <zip.h>

#include <cstring>

#include "base/failure.h"
#include "base/text.h"

namespace cs {
namespace {

bool isAscii(const char* text) {
    for (const char* p = text; *p; ++p) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // pass as ASCII.
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    }
    return true;
}

}  // namespace

ZipWriter::ZipWriter(std::string place) : place_(std::move(place)) {
    zip_error_t error;
    zip_error_init(&error);
    buffer_ = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer_ != nullptr) {
        // Keep the buffer alive past zip_close, which would otherwise free it with the archive.
        zip_source_keep(buffer_);
        archive_ = zip_open_from_source(buffer_, ZIP_CREATE | ZIP_TRUNCATE, &error);
    }
    // One test covers both failures, because archive_ also stays null when the buffer could not be
    // created.
    if (archive_ == nullptr) {
        // The text is copied first, since it may belong to the error that zip_error_fini() clears.
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (buffer_ != nullptr) zip_source_free(buffer_);
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place_ + " cannot be started: " + why);
    }
    zip_error_fini(&error);
}

ZipWriter::~ZipWriter() {
    // Reached with an open archive only when finish() did not complete; the entries are then
    // dropped unwritten.
    if (archive_ != nullptr) zip_discard(archive_);
    if (buffer_ != nullptr) zip_source_free(buffer_);
}

std::uint64_t ZipWriter::add(const std::string& name, zip_source* source, bool utf8Name) {
    // Without ZIP_FL_ENC_UTF_8 libzip writes the name's bytes as they are and leaves the UTF-8
    // flag clear; with it the flag is set.
    zip_int64_t index = zip_file_add(archive_, name.c_str(), source,
                                     utf8Name ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS);
    if (index < 0) {
        std::string why = zip_strerror(archive_);
        // libzip takes over the source only when the entry is added, so after a failure it must be
        // freed here.
        zip_source_free(source);
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      place_ + ": entry \"" + name + "\" cannot be added: " + why);
    }
    return static_cast<std::uint64_t>(index);
}

void ZipWriter::addCopy(zip* input, std::uint64_t index) {
    const char* raw = zip_get_name(input, index, ZIP_FL_ENC_RAW);
    if (raw == nullptr) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      place_ + ": entry " + std::to_string(index) +
                          " cannot be copied: " + zip_strerror(input));
    }
    std::string name = raw;
    // A non-ASCII name that reads the same under the strict CP437 rule was flagged as UTF-8.
    const char* strict = zip_get_name(input, index, ZIP_FL_ENC_STRICT);
    // For example, the bytes C3 A9 flagged as UTF-8 come back unchanged. Without the flag they are
    // read as two CP437 characters and converted, so the comparison fails and the copy stays
    // unflagged too.
    bool utf8Name = !isAscii(raw) && strict != nullptr && std::strcmp(strict, raw) == 0;

    // Start 0 and length -1 is the one form that hands over the compressed bytes unchanged.
    zip_source_t* source = zip_source_zip(archive_, input, index, 0, 0, -1);
    if (source == nullptr) {
        throw Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            place_ + ": entry \"" + name + "\" cannot be copied: " + zip_strerror(archive_));
    }
    std::uint64_t added = add(name, source, utf8Name);

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read do not stop the copy; the entry just goes without this call.
    if (zip_file_get_external_attributes(input, index, 0, &system, &attributes) == 0) {
        zip_file_set_external_attributes(archive_, added, 0, system, attributes);
    }
    zip_uint32_t commentLength = 0;
    const char* comment = zip_file_get_comment(input, index, &commentLength, ZIP_FL_ENC_RAW);
    if (comment != nullptr && commentLength > 0) {
        // The cast loses nothing, as a zip entry stores its comment length in 16 bits.
        zip_file_set_comment(archive_, added, comment, static_cast<zip_uint16_t>(commentLength), 0);
    }
}

void ZipWriter::addBytes(const std::string& name, std::string bytes, int level) {
    // A deque does not move its elements when it grows at the end, so the pointers given to libzip
    // for earlier entries stay valid. In a vector, short strings would move along with their
    // bytes.
    pending_.push_back(std::move(bytes));
    const std::string& kept = pending_.back();
    // The last argument tells libzip not to free the data, which pending_ owns.
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (source == nullptr) {
        throw Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            place_ + ": entry \"" + name + "\" cannot be added: " + zip_strerror(archive_));
    }
    // A name we make is UTF-8; one kept from an archive may be in the old DOS code page.
    Text unused;
    std::uint64_t added = add(name, source, !isAscii(name.c_str()) && utf8ToText(name, unused));
    // To libzip, level 0 means the default level, so storing has to be chosen as a method.
    zip_int32_t method = level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive_, added, method, static_cast<zip_uint32_t>(level)) != 0) {
        throw Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            place_ + ": entry \"" + name + "\" cannot be compressed: " + zip_strerror(archive_));
    }
}

std::string ZipWriter::finish() {
    if (zip_close(archive_) != 0) {
        // A failed zip_close() leaves the archive open. Its message is copied before the discard,
        // and the pointer is cleared so that the destructor does not discard it again.
        std::string why = zip_strerror(archive_);
        zip_discard(archive_);
        archive_ = nullptr;
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place_ + " cannot be written: " + why);
    }
    archive_ = nullptr;
    // The sources have been read by now, so their bytes can go.
    pending_.clear();

    auto failed = [&](const char* step) {
        return Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            place_ + " cannot be " + step + ": " + zip_error_strerror(zip_source_error(buffer_)));
    };
    zip_stat_t st;
    zip_stat_init(&st);
    // A successful call may still lack the size, so its valid bit is tested as well.
    if (zip_source_stat(buffer_, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) throw failed("measured");
    std::string out(static_cast<std::size_t>(st.size), '\0');
    if (st.size == 0) return out;  // libzip writes nothing for an archive without entries
    if (zip_source_open(buffer_) != 0) throw failed("read back");
    zip_int64_t got = zip_source_read(buffer_, out.data(), st.size);
    zip_source_close(buffer_);
    // A short read is a failure too, or the end of the result would stay filled with zero bytes.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) throw failed("read back");
    return out;
}

}  // namespace cs
