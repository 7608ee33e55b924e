#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "workbook/package/part_deflater.h"

struct zip;
struct zip_source;

namespace cs {

// The deflated data of an entry made from an entry of another archive: `start`, then that
// entry's compressed bytes from byte `from` on, as they are. `size` and `crc` are those of the
// data the whole inflates to.
struct SplicedDeflate {
    std::string start;
    zip* input = nullptr;
    std::uint64_t index = 0;
    std::uint64_t from = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    // Not 0: no input, `start` is all the data, deflated here at this level as libzip would.
    int deflatedLevel = 0;
};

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
    // Adds entry `name` (named as in addBytes) with deflated data that is ready: libzip writes
    // it as it is. The input's bytes are read only by finish(), so its archive must stay open
    // until then; an offset past them is error 1004 here, and fewer bytes than the input
    // declares make finish() fail.
    void addSpliced(const std::string& name, SplicedDeflate data);
    // Adds entry `name` (named as in addBytes) with a part deflated ahead (deflatePart): its
    // bytes and headers are those addBytes gives at the same level.
    void addDeflated(const std::string& name, DeflatedPart part);

    // Writes the central directory and returns the whole archive. Call once.
    std::string finish();

  private:
    // Where libzip writes the archive.
    struct Target;

    std::uint64_t add(const std::string& name, zip_source* source, bool utf8Name);
    // Adds entry `name` made of the bytes `data` starts with, then the input's `tailSize`
    // compressed bytes from `data.from` on (0 for a part deflated ahead).
    void addSource(const std::string& name, SplicedDeflate data, std::uint64_t tailSize);
    // Counts an entry of about `dataSize` stored bytes into the room the archive is given.
    void expect(const std::string& name, std::uint64_t dataSize);

    std::string place_;
    std::unique_ptr<Target> target_;
    zip_source* targetSource_ = nullptr;  // kept past zip_close, which would free it
    zip* archive_ = nullptr;
    std::deque<std::string> pending_;  // bytes libzip reads only when the archive is closed
};

}  // namespace cs
