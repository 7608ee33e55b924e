/*
 * Inflates one zip entry through one of two readers and counts what comes out against the declared
 * size. The constructor checks the directory's figures and prefers DeflatedEntry, with libzip's
 * own reading as the alternative. read() can switch from the first to the second once, never back,
 * and total_ is the position that lets libzip take over at the same byte.
 */
#include "workbook/package/part_inflater.h"

#include <zip.h>

#include <algorithm>
#include <optional>

#include "base/failure.h"
#include "workbook/package/deflated_entry.h"

namespace cs {

PartInflater::PartInflater(zip* archive, std::uint64_t index, const std::string& packagePath,
                           const std::string& partName, std::uint64_t limit)
    : archive_(archive), index_(index), packagePath_(packagePath), partName_(partName) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The size must be known, as both the limit and the later count rest on it.
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        fail("cannot be read: " + std::string(zip_strerror(archive)));
    }
    // Together with the count in read(), which stops at the declared size, this keeps the bytes
    // handed out within `limit`.
    if (st.size > limit) {
        fail("declares " + std::to_string(st.size) + " bytes, more than the limit of " +
             std::to_string(limit));
    }
    if (st.valid & ZIP_STAT_ENCRYPTION_METHOD && st.encryption_method != ZIP_EM_NONE) {
        fail("is encrypted");
    }
    declared_ = st.size;
    // DeflatedEntry compares its result with the stored CRC, so an entry without one goes to
    // libzip.
    const bool deflated = (st.valid & ZIP_STAT_COMP_METHOD) && (st.valid & ZIP_STAT_CRC) &&
                          st.comp_method == ZIP_CM_DEFLATE;
    if (deflated) {
        // A failed open is not reported here: libzip's ordinary open is tried next, and its error
        // is the one thrown.
        if (zip_file_t* compressed = zip_fopen_index(archive, index, ZIP_FL_COMPRESSED)) {
            deflated_ = std::make_unique<DeflatedEntry>(compressed, st.size, st.crc);
            return;
        }
    }
    openWithLibzip();
}

PartInflater::~PartInflater() {
    // Set only once libzip reads the part; a DeflatedEntry closes its own handle.
    if (file_ != nullptr) zip_fclose(file_);
}

void PartInflater::fail(const std::string& why) const {
    throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                  "file \"" + packagePath_ + "\": part \"" + partName_ + "\" " + why);
}

void PartInflater::openWithLibzip() {
    file_ = zip_fopen_index(archive_, index_, 0);
    if (file_ == nullptr) fail("cannot be read: " + std::string(zip_strerror(archive_)));
}

std::size_t PartInflater::readWithLibzip(char* buffer, std::size_t capacity) {
    const zip_int64_t got = zip_fread(file_, buffer, capacity);
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (got < 0) fail("is damaged: " + std::string(zip_file_strerror(file_)));
    return static_cast<std::size_t>(got);
}

std::size_t PartInflater::read(char* buffer, std::size_t capacity) {
    std::size_t got = 0;
    std::optional<std::size_t> inflated;
    if (deflated_) inflated = deflated_->read(buffer, capacity);
    if (inflated) {
        got = *inflated;
    } else {
        if (deflated_) {
            // libzip reads the part again, in the same steps, to where the reader had got.
            deflated_.reset();
            openWithLibzip();
            for (std::uint64_t skipped = 0; skipped < total_;) {
                const std::size_t step = readWithLibzip(
                    buffer,
                    static_cast<std::size_t>(std::min<std::uint64_t>(capacity, total_ - skipped)));
                // With 524288 bytes already handed out and a capacity of 262144, two steps catch
                // up. A 0 before that means libzip finds fewer bytes than were delivered.
                if (step == 0) fail("changed while it was read");
                skipped += step;
            }
        }
        // Overwrites the skipped bytes, which used the caller's buffer as scratch space.
        got = readWithLibzip(buffer, capacity);
    }
    // libzip does not hold the inflated bytes to the declared size, so count them ourselves.
    total_ += got;
    // Reaching the declared size exactly is fine; with 1000 declared, a total of 1001 fails before
    // that last piece is returned.
    if (total_ > declared_) {
        fail("inflates past the " + std::to_string(declared_) + " bytes the archive declares");
    }
    return got;
}

}  // namespace cs
