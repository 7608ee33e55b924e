#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct zip;
struct zip_file;

namespace cs {

// One part of an open package, inflated a buffer at a time into the caller's buffers and held
// to its limit and to the size the archive declares for it. Opening checks what the directory
// says (size, encryption); reading checks the data (damage, a wrong CRC, more bytes than
// declared). Every fault is error 1004 naming the file and the part.
//
// It uses the package's libzip handle and nothing else: while it reads, the package must not
// be used from another thread.
class PartInflater {
  public:
    PartInflater(zip* archive, std::uint64_t index, const std::string& packagePath,
                 const std::string& partName, std::uint64_t limit);
    PartInflater(const PartInflater&) = delete;
    PartInflater& operator=(const PartInflater&) = delete;
    ~PartInflater();

    // What the archive says the part inflates to.
    std::uint64_t declaredSize() const { return declared_; }

    // Inflates the next bytes into `buffer`: `capacity` of them unless the part ends first; 0
    // once it has ended.
    std::size_t read(char* buffer, std::size_t capacity);

  private:
    [[noreturn]] void fail(const std::string& why) const;

    std::string packagePath_;
    std::string partName_;
    zip_file* file_ = nullptr;
    std::uint64_t declared_ = 0;
    std::uint64_t total_ = 0;
};

}  // namespace cs
