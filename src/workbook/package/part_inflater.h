#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct zip;
struct zip_file;

namespace cs {

class DeflatedEntry;

// One part of an open package, inflated a buffer at a time into the caller's buffers and held
// to its limit and to the size the archive declares for it. Opening checks what the directory
// says (size, encryption); reading checks the data (damage, a wrong CRC, more bytes than
// declared). Every fault is error 1004 naming the file and the part.
//
// A deflated part is inflated by DeflatedEntry while its data is as declared; at the first
// doubt the part is read by libzip instead, from the start, up to where the reader had got, so
// the bytes and the failure are libzip's.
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
    void openWithLibzip();
    std::size_t readWithLibzip(char* buffer, std::size_t capacity);
    [[noreturn]] void fail(const std::string& why) const;

    zip* archive_;
    std::uint64_t index_;
    std::string packagePath_;
    std::string partName_;
    std::unique_ptr<DeflatedEntry> deflated_;
    zip_file* file_ = nullptr;
    std::uint64_t declared_ = 0;
    std::uint64_t total_ = 0;
};

}  // namespace cs
