/*
 * Holds the parts of stream reading that don't depend on the compound-file library: finding an
 * entry by name, and checking and collecting a stream's bytes. The library is reached only through
 * `readChunk`, which must carry on where its last call stopped, as it is given no offset.
 */
#include "workbook/xls/compound_file.h"

#include <algorithm>

#include "base/failure.h"

namespace cs {
namespace {

// Compound files compare entry names without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only a to z are shifted, 'b' (98) to 'B' (66); other bytes must match exactly.
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

Failure damaged(const std::string& path, const std::string& why) {
    return Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + path + "\": " + why);
}

}  // namespace

// The first match wins; -1 means no entry has the name.
int CompoundFile::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (sameName(names_[i], name)) return static_cast<int>(i);
    }
    return -1;
}

std::string CompoundFile::readStream(
    std::string_view name, std::int64_t declared, std::uint64_t limit,
    const std::function<bool(char*, std::size_t)>& readChunk) const {
    const std::string stream = "stream \"" + std::string(name) + "\"";
    // Both size checks come before the buffer is allocated, so a damaged size can't ask for more
    // memory than the file's length or `limit`.
    if (declared < 0 || static_cast<std::uint64_t>(declared) > fileSize_) {
        throw damaged(path_, stream + " declares " + std::to_string(declared) +
                                 " bytes, more than the whole file holds");
    }
    const auto size = static_cast<std::uint64_t>(declared);
    if (size > limit) {
        throw damaged(path_, stream + " holds " + std::to_string(size) +
                                 " bytes, more than the limit of " + std::to_string(limit));
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    constexpr std::size_t kChunk = 1024 * 1024;
    for (std::size_t done = 0; done < bytes.size();) {
        // A stream of 2.5 MiB is read as 1, 1 and 0.5 MiB; an empty one never calls `readChunk`.
        const std::size_t n = std::min(kChunk, bytes.size() - done);
        if (!readChunk(&bytes[done], n)) {
            throw damaged(path_, stream + " is cut short at byte " + std::to_string(done) + " of " +
                                     std::to_string(size) + ": the compound file is damaged");
        }
        done += n;
    }
    return bytes;
}

}  // namespace cs
