#pragma once

#include <cstdint>
#include <deque>
#include <string>

struct zip;
struct zip_source;

namespace cs {

// Builds a zip archive in memory, entry by entry, in the order the entries are added.
class ZipWriter {
  public:
    // `place` names what is being written in error reports, e.g. `the new package of file
    // "a.xlsx"`.
    explicit ZipWriter(std::string place);
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;
    ~ZipWriter();

    // Copies entry `index` of `input` under its stored name, its compressed bytes as they are
    // (no inflate and deflate), with its time, attributes and comment. The bytes are read only
    // by finish(), so `input` must stay open until then.
    void addCopy(zip* input, std::uint64_t index);
    // Adds `bytes` as entry `name`, deflated at `level` (1 fastest .. 9 smallest); 0 stores it.
    // The name's bytes are stored as they are, flagged as UTF-8 when they are UTF-8 and not
    // plain ASCII. Two entries of the same name are error 1004.
    void addBytes(const std::string& name, std::string bytes, int level);

    // Writes the central directory and returns the whole archive. Call once.
    std::string finish();

  private:
    std::uint64_t add(const std::string& name, zip_source* source, bool utf8Name);

    std::string place_;
    zip_source* buffer_ = nullptr;  // the archive's bytes, kept past zip_close to read them
    zip* archive_ = nullptr;
    std::deque<std::string> pending_;  // bytes libzip reads only when the archive is closed
};

}  // namespace cs
