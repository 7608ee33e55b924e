#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct z_stream_s;

namespace cs {

// Editing the start of a large deflated part without deflating all of it again. A deflate
// stream is a run of blocks, and a block refers back at most 32 KiB into the inflated data.
// So past a block boundary that lies 32 KiB or more beyond the last changed byte, the
// original stream's bits decode to the same bytes in a stream whose start is made anew: only
// the start is inflated, edited and deflated, and the rest of the stream is kept bit for bit.

// How far back a deflate stream refers.
inline constexpr std::uint64_t kDeflateWindow = 32 * 1024;

// A point between two blocks of a raw deflate stream, with another block after it.
struct BlockBoundary {
    std::uint64_t inflatedOffset = 0;  // bytes of inflated data before it
    std::uint64_t bitOffset = 0;       // bits of the stream before it
    // The stream's byte that holds the boundary, when it does not fall between two bytes: its
    // bits from bitOffset % 8 up belong to the next block.
    unsigned char sharedByte = 0;
};

// Inflates the start of a raw deflate stream (no zlib or gzip wrapper, as in a zip entry) as
// far as asked, keeping the inflated bytes. Neither the inflated bytes nor the compressed
// bytes read may pass `limit`: a stream of empty blocks inflates to nothing however long it is.
class DeflateHeadReader {
  public:
    // Fills `buffer` with up to `size` further compressed bytes; returns how many, 0 at the
    // end of the stream, or -1 when they cannot be read.
    using Source = std::function<std::int64_t(char* buffer, std::size_t size)>;

    DeflateHeadReader(Source source, std::uint64_t limit);
    DeflateHeadReader(const DeflateHeadReader&) = delete;
    DeflateHeadReader& operator=(const DeflateHeadReader&) = delete;
    ~DeflateHeadReader();

    // Inflates until `inflated()` holds at least `size` bytes or the stream ends. False when
    // the stream is damaged or cannot be read, or past the limit.
    bool inflateTo(std::size_t size);
    // Inflates on to the next block boundary at or past inflated offset `atLeast`. None when
    // the stream ends first (the last block has no boundary after it), when it is damaged or
    // cannot be read, or past the limit.
    std::optional<BlockBoundary> nextBoundary(std::uint64_t atLeast);

    const std::string& inflated() const { return inflated_; }

  private:
    // One call of inflate, adding at most `room` inflated bytes; false when the stream is
    // damaged or unreadable, or past the limit.
    bool step(std::size_t room);

    Source source_;
    std::uint64_t limit_;
    std::unique_ptr<z_stream_s> stream_;
    bool ready_ = false;
    bool ended_ = false;
    bool sourceEnded_ = false;
    std::uint64_t read_ = 0;  // compressed bytes read
    std::unique_ptr<char[]> input_;
    std::size_t inputSize_ = 0;
    unsigned char lastTaken_ = 0;  // the last byte of the input buffer before this one
    std::unique_ptr<char[]> output_;
    std::string inflated_;
};

// The start of a new raw deflate stream that inflates to `newHead` followed by what the
// original stream inflates to from `boundary` on, the original's bytes from `originalFrom` on
// following `bytes` unchanged. Between the two, empty blocks bring the new start to the same
// bit position within a byte as the boundary; when no empty blocks can (the new start ends on
// an even bit position and the boundary on an odd one) there is no splice at this boundary.
struct SplicedStart {
    std::string bytes;
    std::uint64_t originalFrom = 0;
};
std::optional<SplicedStart> spliceAt(std::string_view newHead, const BlockBoundary& boundary,
                                     int level);

// The CRC-32 of data whose first `oldHead.size()` bytes, `oldHead`, are replaced by `newHead`,
// from the CRC-32 and size of the whole: the rest is never read. CRC-32 is linear, so the
// rest's own CRC follows from the whole's and the old start's.
std::uint32_t crcWithNewHead(std::uint32_t wholeCrc, std::uint64_t wholeSize,
                             std::string_view oldHead, std::string_view newHead);

}  // namespace cs
