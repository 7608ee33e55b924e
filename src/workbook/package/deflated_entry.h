#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

struct zip_file;
struct z_stream_s;

namespace cs {

// A deflated zip entry inflated from its compressed bytes: zlib's inflate as libzip would call
// it, and the CRC-32 by continueCrc32, libdeflate's where it is found, which takes a fraction
// of zlib's time. Reading a large sheet through libzip, zlib's CRC-32 cost a quarter as much as
// the inflating itself, on the thread that holds up the scanner.
//
// It reads only what it can vouch for: when the data is anything but one deflate stream that
// ends with the compressed bytes and inflates to the declared size and CRC-32, read() says so
// and leaves it to libzip, whose reading gives the failure (or, where libzip lets it pass, the
// bytes) as it always has.
class DeflatedEntry {
  public:
    // `compressed` is the entry opened with ZIP_FL_COMPRESSED; it is closed with this.
    DeflatedEntry(zip_file* compressed, std::uint64_t size, std::uint32_t crc);
    DeflatedEntry(const DeflatedEntry&) = delete;
    DeflatedEntry& operator=(const DeflatedEntry&) = delete;
    ~DeflatedEntry();

    // Fills `buffer` with the next inflated bytes, all `capacity` of them unless the data ends
    // first (0 once it has ended), as libzip's zip_fread does. nullopt when the data is not as
    // declared; the buffer's bytes are then undefined.
    std::optional<std::size_t> read(char* buffer, std::size_t capacity);

  private:
    bool refill();
    bool finishedAsDeclared();

    zip_file* compressed_;
    std::unique_ptr<z_stream_s> stream_;
    bool ready_ = false;
    bool inputEnded_ = false;
    bool ended_ = false;
    std::unique_ptr<unsigned char[]> input_;
    std::uint64_t size_;
    std::uint32_t crc_;
    std::uint64_t inflated_ = 0;
    std::uint32_t inflatedCrc_ = 0;
};

}  // namespace cs
