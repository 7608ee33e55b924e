#include "workbook/package/zip_writer.h"

#include <zip.h>

#include <algorithm>
#include <cstring>

#include "base/failure.h"
#include "base/text.h"

namespace cs {
namespace {

bool isAscii(const char* text) {
    for (const char* p = text; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    }
    return true;
}

// The source of a spliced entry. Its stat gives the method, sizes and CRC of deflated data, so
// libzip writes the bytes as they come instead of deflating them.
struct SplicedSource {
    SplicedDeflate data;
    std::uint64_t tailSize = 0;  // the input's compressed bytes from `data.from` on
    zip_file_t* file = nullptr;
    std::uint64_t startDone = 0;
    std::uint64_t tailDone = 0;
    zip_error_t error;

    ~SplicedSource() {
        if (file != nullptr) zip_fclose(file);
        zip_error_fini(&error);
    }

    zip_int64_t fail(int code) {
        zip_error_set(&error, code, 0);
        return -1;
    }

    zip_int64_t open() {
        startDone = tailDone = 0;
        if (data.input == nullptr) return 0;  // all of it in `start`
        if (file != nullptr) zip_fclose(file);
        file = zip_fopen_index(data.input, data.index, ZIP_FL_COMPRESSED);
        if (file == nullptr) return fail(zip_error_code_zip(zip_get_error(data.input)));
        char skipped[16384];
        for (std::uint64_t left = data.from; left > 0;) {
            zip_int64_t got =
                zip_fread(file, skipped, std::min<std::uint64_t>(left, sizeof skipped));
            if (got <= 0) return fail(ZIP_ER_INCONS);
            left -= static_cast<std::uint64_t>(got);
        }
        startDone = tailDone = 0;
        return 0;
    }

    zip_int64_t read(char* out, std::uint64_t length) {
        std::uint64_t done = 0;
        if (startDone < data.start.size()) {
            done = std::min<std::uint64_t>(length, data.start.size() - startDone);
            std::memcpy(out, data.start.data() + startDone, done);
            startDone += done;
        }
        while (done < length && tailDone < tailSize) {
            zip_int64_t got =
                zip_fread(file, out + done, std::min(length - done, tailSize - tailDone));
            if (got <= 0) return fail(ZIP_ER_INCONS);
            done += static_cast<std::uint64_t>(got);
            tailDone += static_cast<std::uint64_t>(got);
        }
        return static_cast<zip_int64_t>(done);
    }

    zip_int64_t stat(void* out, zip_uint64_t length) {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, out, length, &error);
        if (st == nullptr) return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                    ZIP_STAT_ENCRYPTION_METHOD;
        st->size = data.size;
        st->comp_size = data.start.size() + tailSize;
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = data.crc;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }

    // A part deflated here says what libzip's deflate says of its level in the flags, so that
    // its headers are those of one libzip deflated.
    zip_int64_t attributes(void* out, zip_uint64_t length) {
        if (length < sizeof(zip_file_attributes_t)) return fail(ZIP_ER_INVAL);
        auto* attributes = static_cast<zip_file_attributes_t*>(out);
        zip_file_attributes_init(attributes);
        attributes->valid =
            ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->version_needed = 20;
        const int level = data.deflatedLevel;
        attributes->general_purpose_bit_flags = level < 3 ? 2 << 1 : level > 7 ? 1 << 1 : 0;
        attributes->general_purpose_bit_mask = 0x0006;
        return sizeof(zip_file_attributes_t);
    }
};

zip_int64_t splicedSourceCommand(void* user, void* data, zip_uint64_t length,
                                 zip_source_cmd_t command) {
    auto* source = static_cast<SplicedSource*>(user);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            return source->open();
        case ZIP_SOURCE_READ:
            return source->read(static_cast<char*>(data), length);
        case ZIP_SOURCE_CLOSE:
            if (source->file != nullptr) zip_fclose(source->file);
            source->file = nullptr;
            return 0;
        case ZIP_SOURCE_STAT:
            return source->stat(data, length);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        case ZIP_SOURCE_FREE:
            delete source;
            return 0;
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES:
            if (source->data.deflatedLevel == 0) return source->fail(ZIP_ER_OPNOTSUPP);
            return source->attributes(data, length);
        case ZIP_SOURCE_SUPPORTS:
            if (source->data.deflatedLevel != 0) {
                return zip_source_make_command_bitmap(
                    ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                    ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
            }
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return source->fail(ZIP_ER_OPNOTSUPP);
    }
}

// A name we make is UTF-8; one kept from an archive may be in the old DOS code page.
bool flagAsUtf8(const std::string& name) {
    Text unused;
    return !isAscii(name.c_str()) && utf8ToText(name, unused);
}

}  // namespace

// The archive's bytes as libzip writes them: into a string that finish() hands over as it is,
// where libzip's own buffer would have to be copied out. libzip goes back to fill in each local
// header once the entry's data is written, so this is a seekable, writable source.
struct ZipWriter::Target {
    std::string bytes;
    std::size_t expected = 0;  // reserved when writing starts: about what the entries will take
    static constexpr std::size_t kMaxReservation = 64u * 1024 * 1024;
    std::uint64_t readAt = 0;
    std::uint64_t writeAt = 0;
    zip_error_t error;

    zip_int64_t fail(int code) {
        zip_error_set(&error, code, 0);
        return -1;
    }

    zip_int64_t seek(std::uint64_t& at, void* data, zip_uint64_t length) {
        zip_int64_t to = zip_source_seek_compute_offset(at, bytes.size(), data, length, &error);
        if (to < 0) return -1;
        at = static_cast<std::uint64_t>(to);
        return 0;
    }

    zip_int64_t write(const void* data, zip_uint64_t length) {
        if (writeAt + length > bytes.size()) bytes.resize(writeAt + length);
        std::memcpy(bytes.data() + writeAt, data, length);
        writeAt += length;
        return static_cast<zip_int64_t>(length);
    }

    zip_int64_t command(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
            case ZIP_SOURCE_OPEN:
                readAt = 0;
                return 0;
            case ZIP_SOURCE_READ: {
                std::uint64_t n = std::min<std::uint64_t>(length, bytes.size() - readAt);
                std::memcpy(data, bytes.data() + readAt, n);
                readAt += n;
                return static_cast<zip_int64_t>(n);
            }
            case ZIP_SOURCE_CLOSE:
            case ZIP_SOURCE_COMMIT_WRITE:
            case ZIP_SOURCE_FREE:  // the writer owns this
                return 0;
            case ZIP_SOURCE_STAT: {
                zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error);
                if (st == nullptr) return -1;
                zip_stat_init(st);
                st->valid = ZIP_STAT_SIZE;
                st->size = bytes.size();
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&error, data, length);
            case ZIP_SOURCE_SEEK:
                return seek(readAt, data, length);
            case ZIP_SOURCE_TELL:
                return static_cast<zip_int64_t>(readAt);
            case ZIP_SOURCE_BEGIN_WRITE:
                bytes.clear();
                // The sizes come from the input's directory, which a damaged file can inflate
                // to gigabytes; past the cap the buffer simply grows as it is written.
                bytes.reserve(std::min<std::size_t>(expected, kMaxReservation));
                writeAt = 0;
                return 0;
            case ZIP_SOURCE_WRITE:
                return write(data, length);
            case ZIP_SOURCE_SEEK_WRITE:
                return seek(writeAt, data, length);
            case ZIP_SOURCE_TELL_WRITE:
                return static_cast<zip_int64_t>(writeAt);
            case ZIP_SOURCE_ROLLBACK_WRITE:
            case ZIP_SOURCE_REMOVE:
                bytes.clear();
                bytes.shrink_to_fit();
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(
                    ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                    ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                    ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                    ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE,
                    ZIP_SOURCE_REMOVE, ZIP_SOURCE_SUPPORTS, -1);
            default:
                return fail(ZIP_ER_OPNOTSUPP);
        }
    }

    static zip_int64_t callback(void* user, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        return static_cast<Target*>(user)->command(data, length, command);
    }
};

ZipWriter::ZipWriter(std::string place) : place_(std::move(place)), target_(new Target()) {
    zip_error_init(&target_->error);
    zip_error_t error;
    zip_error_init(&error);
    targetSource_ = zip_source_function_create(&Target::callback, target_.get(), &error);
    if (targetSource_ != nullptr) {
        // Keep the source alive past zip_close, which would otherwise free it with the archive.
        zip_source_keep(targetSource_);
        archive_ = zip_open_from_source(targetSource_, ZIP_CREATE | ZIP_TRUNCATE, &error);
    }
    if (archive_ == nullptr) {
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (targetSource_ != nullptr) zip_source_free(targetSource_);
        zip_error_fini(&target_->error);
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place_ + " cannot be started: " + why);
    }
    zip_error_fini(&error);
}

ZipWriter::~ZipWriter() {
    if (archive_ != nullptr) zip_discard(archive_);
    if (targetSource_ != nullptr) zip_source_free(targetSource_);
    zip_error_fini(&target_->error);
}

void ZipWriter::expect(const std::string& name, std::uint64_t dataSize) {
    // The data, a local header and a directory record, each with the name and some fields.
    target_->expected += static_cast<std::size_t>(dataSize) + 2 * (name.size() + 96);
}

std::uint64_t ZipWriter::add(const std::string& name, zip_source* source, bool utf8Name) {
    // Without ZIP_FL_ENC_UTF_8 libzip writes the name's bytes as they are and leaves the UTF-8
    // flag clear; with it the flag is set.
    zip_int64_t index = zip_file_add(archive_, name.c_str(), source,
                                     utf8Name ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS);
    if (index < 0) {
        std::string why = zip_strerror(archive_);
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
    bool utf8Name = !isAscii(raw) && strict != nullptr && std::strcmp(strict, raw) == 0;

    // Start 0 and length -1 is the one form that hands over the compressed bytes unchanged.
    zip_source_t* source = zip_source_zip(archive_, input, index, 0, 0, -1);
    if (source == nullptr) {
        throw Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            place_ + ": entry \"" + name + "\" cannot be copied: " + zip_strerror(archive_));
    }
    std::uint64_t added = add(name, source, utf8Name);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(input, index, 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_SIZE)) {
        expect(name, st.comp_size);
    }

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(input, index, 0, &system, &attributes) == 0) {
        zip_file_set_external_attributes(archive_, added, 0, system, attributes);
    }
    zip_uint32_t commentLength = 0;
    const char* comment = zip_file_get_comment(input, index, &commentLength, ZIP_FL_ENC_RAW);
    if (comment != nullptr && commentLength > 0) {
        zip_file_set_comment(archive_, added, comment, static_cast<zip_uint16_t>(commentLength), 0);
    }
}

void ZipWriter::addBytes(const std::string& name, std::string bytes, int level) {
    pending_.push_back(std::move(bytes));
    const std::string& kept = pending_.back();
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (source == nullptr) {
        throw Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            place_ + ": entry \"" + name + "\" cannot be added: " + zip_strerror(archive_));
    }
    std::uint64_t added = add(name, source, flagAsUtf8(name));
    // Deflated XML takes a fifth of its size or less; half leaves room for other parts.
    expect(name, level == 0 ? kept.size() : kept.size() / 2);
    zip_int32_t method = level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive_, added, method, static_cast<zip_uint32_t>(level)) != 0) {
        throw Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            place_ + ": entry \"" + name + "\" cannot be compressed: " + zip_strerror(archive_));
    }
}

void ZipWriter::addDeflated(const std::string& name, DeflatedPart part) {
    SplicedDeflate data;
    data.start = std::move(part.bytes);
    data.size = part.size;
    data.crc = part.crc;
    data.deflatedLevel = part.level;
    addSource(name, std::move(data), 0);
}

void ZipWriter::addSpliced(const std::string& name, SplicedDeflate data) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(data.input, data.index, 0, &st) != 0 || !(st.valid & ZIP_STAT_COMP_SIZE) ||
        st.comp_size < data.from) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      place_ + ": entry \"" + name + "\" cannot be made from entry " +
                          std::to_string(data.index) + " of the input");
    }
    const std::uint64_t tailSize = st.comp_size - data.from;
    addSource(name, std::move(data), tailSize);
}

void ZipWriter::addSource(const std::string& name, SplicedDeflate data, std::uint64_t tailSize) {
    auto* state = new SplicedSource();
    zip_error_init(&state->error);
    state->data = std::move(data);
    state->tailSize = tailSize;
    zip_source_t* source = zip_source_function(archive_, splicedSourceCommand, state);
    if (source == nullptr) {
        delete state;
        throw Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            place_ + ": entry \"" + name + "\" cannot be added: " + zip_strerror(archive_));
    }
    // From here the source owns the state, and the archive owns the source once added.
    const std::uint64_t size = state->data.start.size() + tailSize;
    add(name, source, flagAsUtf8(name));
    expect(name, size);
}

std::string ZipWriter::finish() {
    if (zip_close(archive_) != 0) {
        std::string why = zip_strerror(archive_);
        zip_discard(archive_);
        archive_ = nullptr;
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place_ + " cannot be written: " + why);
    }
    archive_ = nullptr;
    pending_.clear();
    return std::move(target_->bytes);
}

}  // namespace cs
