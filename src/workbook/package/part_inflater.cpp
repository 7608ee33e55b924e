#include "workbook/package/part_inflater.h"

#include <zip.h>

#include "base/failure.h"

namespace cs {

PartInflater::PartInflater(zip* archive, std::uint64_t index, const std::string& packagePath,
                           const std::string& partName, std::uint64_t limit)
    : packagePath_(packagePath), partName_(partName) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        fail("cannot be read: " + std::string(zip_strerror(archive)));
    }
    if (st.size > limit) {
        fail("declares " + std::to_string(st.size) + " bytes, more than the limit of " +
             std::to_string(limit));
    }
    if (st.valid & ZIP_STAT_ENCRYPTION_METHOD && st.encryption_method != ZIP_EM_NONE) {
        fail("is encrypted");
    }
    file_ = zip_fopen_index(archive, index, 0);
    if (file_ == nullptr) fail("cannot be read: " + std::string(zip_strerror(archive)));
    declared_ = st.size;
}

PartInflater::~PartInflater() {
    if (file_ != nullptr) zip_fclose(file_);
}

void PartInflater::fail(const std::string& why) const {
    throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                  "file \"" + packagePath_ + "\": part \"" + partName_ + "\" " + why);
}

std::size_t PartInflater::read(char* buffer, std::size_t capacity) {
    const zip_int64_t got = zip_fread(file_, buffer, capacity);
    if (got < 0) fail("is damaged: " + std::string(zip_file_strerror(file_)));
    // libzip does not hold the inflated bytes to the declared size, so count them ourselves.
    total_ += static_cast<std::uint64_t>(got);
    if (total_ > declared_) {
        fail("inflates past the " + std::to_string(declared_) + " bytes the archive declares");
    }
    return static_cast<std::size_t>(got);
}

}  // namespace cs
