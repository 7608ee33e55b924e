/*
 * Opens a zip archive through libzip, from a file or from bytes in memory, and serves its parts by
 * name. Both ways of opening build a libzip source and meet in fromSource, which turns it into an
 * archive handle for the constructor to index. The constructor records the stored names in archive
 * order and maps each normalized name to its entry index; find and indexOf look parts up in that
 * map. read collects what stream delivers, and stream inflates a part either on this thread or
 * through readAhead. The object owns the archive handle, which passes along on a move and is
 * discarded with the last holder.
 */
#include "workbook/package/package.h"

#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include "base/failure.h"
#include "platform/files/input_file.h"
#include "workbook/limits.h"
#include "workbook/package/part_inflater.h"
#include "workbook/package/read_ahead.h"

namespace cs {
namespace {

Failure cannotOpen(const std::string& path, const std::string& why) {
    return Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + path + "\": " + why);
}

}  // namespace

// Slashes are turned before the leading one is dropped, so a leading '\' goes too: "\XL\Book.xml"
// becomes "/xl/book.xml", then "xl/book.xml". Just one leading slash is removed, and bytes outside
// A to Z keep their value, so accented letters are not folded.
std::string Package::normalizedName(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (!key.empty() && key[0] == '/') key.erase(0, 1);
    return key;
}

Package Package::open(const std::string& path) {
    // Through the platform's opener, which reports a missing file, an unreadable one and a
    // folder, and opens the file the way that system needs (on Windows, shared with the
    // spreadsheet application that may hold it open).
    InputFile file = openInputFile(path);
    zip_error_t error;
    zip_error_init(&error);
    // Start 0 and length -1 take in the whole file.
    zip_source* source = zip_source_filep_create(file.get(), 0, -1, &error);
    zip_error_fini(&error);
    // This check comes before the release, so on failure the handle still belongs to `file`.
    if (source == nullptr) throw cannotOpen(path, "it cannot be read");
    file.release();  // the source closes it now
    return fromSource(path, source);
}

Package Package::openBuffer(std::string_view bytes, const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    // libzip frees the copy with the archive (or with the source when opening fails).
    void* copy = bytes.empty() ? nullptr : std::malloc(bytes.size());
    // A null copy is expected for empty input; only for other sizes does it mean that memory ran
    // out.
    if (!bytes.empty() && copy == nullptr) throw std::bad_alloc();
    if (copy != nullptr) std::memcpy(copy, bytes.data(), bytes.size());
    zip_source* source = zip_source_buffer_create(copy, bytes.size(), 1, &error);
    zip_error_fini(&error);
    if (source == nullptr) {
        // A source that could not be created has not taken over the copy, so it is freed here.
        std::free(copy);
        throw std::bad_alloc();
    }
    return fromSource(name, source);
}

Package Package::fromSource(const std::string& path, zip_source* source) {
    zip_error_t error;
    zip_error_init(&error);
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        // libzip takes the source over only when opening succeeds; after a failure it is still the
        // caller's to free.
        zip_source_free(source);
        int code = zip_error_code_zip(&error);
        int system = zip_error_code_system(&error);
        // The message is built before zip_error_fini, because the text from zip_error_strerror
        // belongs to the error object.
        std::string why = code == ZIP_ER_NOZIP ? "it is not a zip package"
                                               : std::string("the zip archive is damaged (") +
                                                     zip_error_strerror(&error) + ")";
        zip_error_fini(&error);
        if ((code == ZIP_ER_OPEN || code == ZIP_ER_READ) && (system == EACCES || system == EPERM)) {
            throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
        }
        throw cannotOpen(path, why);
    }
    zip_error_fini(&error);
    return Package(path, archive);
}

Package::Package(std::string path, zip* archive) : path_(std::move(path)), archive_(archive) {
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxPackageEntries) {
        // The destructor does not run for an object whose constructor throws, so the archive must
        // be discarded by hand before each throw here.
        zip_discard(archive_);
        archive_ = nullptr;
        throw cannotOpen(path_, "the package has " + std::to_string(count) +
                                    " entries, more than the limit of " +
                                    std::to_string(kMaxPackageEntries));
    }
    names_.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        // A missing name is stored as an empty string rather than skipped, which keeps positions
        // in names_ equal to libzip's entry indexes.
        names_.emplace_back(name ? name : "");
        bool folder = !names_.back().empty() && names_.back().back() == '/';
        // emplace leaves an existing key alone, so a repeated folder name keeps the index of its
        // first entry.
        bool added =
            byNormalizedName_.emplace(normalizedName(names_.back()), static_cast<std::uint64_t>(i))
                .second;
        // Two entries under one part name (the same name twice, or names that differ only in
        // case or slashes) leave it to each reader which one is the part: we might summarise a
        // sheet other than the one a spreadsheet application shows. Folder entries carry no
        // data, so their repeats are harmless.
        if (!added && !folder) {
            std::string name = names_.back();
            zip_discard(archive_);
            archive_ = nullptr;
            throw cannotOpen(path_, "the package holds two entries for part \"" + name +
                                        "\", so which one is the part is ambiguous");
        }
    }
}

Package::Package(Package&& other) noexcept
    : path_(std::move(other.path_)),
      archive_(other.archive_),
      names_(std::move(other.names_)),
      byNormalizedName_(std::move(other.byNormalizedName_)) {
    // Without this the moved-from object's destructor would discard the same archive a second
    // time.
    other.archive_ = nullptr;
}

Package& Package::operator=(Package&& other) noexcept {
    // On self-assignment the discard below would destroy the very archive the object goes on
    // using.
    if (this != &other) {
        if (archive_) zip_discard(archive_);
        path_ = std::move(other.path_);
        archive_ = other.archive_;
        names_ = std::move(other.names_);
        byNormalizedName_ = std::move(other.byNormalizedName_);
        other.archive_ = nullptr;
    }
    return *this;
}

Package::~Package() {
    if (archive_) zip_discard(archive_);
}

std::optional<std::uint64_t> Package::find(std::string_view partName) const {
    auto it = byNormalizedName_.find(normalizedName(partName));
    if (it == byNormalizedName_.end()) return std::nullopt;
    return it->second;
}

std::uint64_t Package::indexOf(std::string_view partName) const {
    auto index = find(partName);
    if (!index) {
        throw cannotOpen(path_, "the package has no part \"" + std::string(partName) + "\"");
    }
    return *index;
}

void Package::stream(std::string_view partName, std::uint64_t limit,
                     const std::function<void(const char*, std::size_t)>& sink) const {
    PartInflater part(archive_, indexOf(partName), path_, std::string(partName), limit);
    // The lambda holds `part` by reference, so it may be called only while this call of stream is
    // running.
    const ChunkFill fill = [&part](char* buffer, std::size_t capacity) {
        return part.read(buffer, capacity);
    };
    // hardware_concurrency may return 0 when the count is unknown; the part is then inflated on
    // this thread, as on a single core.
    if (part.declaredSize() >= kReadAheadFrom && std::thread::hardware_concurrency() > 1) {
        readAhead(fill, sink);
        return;
    }
    constexpr std::size_t kChunk = 256 * 1024;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
        const std::size_t got = part.read(buffer.get(), kChunk);
        // Only a count of 0 ends the loop; a chunk shorter than the buffer is passed on and
        // reading continues.
        if (got == 0) break;
        sink(buffer.get(), got);
    }
}

std::string Package::read(std::string_view partName, std::uint64_t limit) const {
    std::string out;
    // If stream throws midway, the exception leaves this function too, so a caller never receives
    // a partly filled string.
    stream(partName, limit, [&](const char* data, std::size_t size) { out.append(data, size); });
    return out;
}

}  // namespace cs
