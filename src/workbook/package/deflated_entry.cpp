#include "workbook/package/deflated_entry.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>

#include "workbook/package/crc32.h"

namespace cs {
namespace {

// Compressed bytes are read in pieces this large: a few reads of the file per chunk inflated.
constexpr std::size_t kInputSize = 64 * 1024;
// zlib counts in unsigned int; larger buffers are filled in pieces.
constexpr std::size_t kMaxZlibPiece = 1u << 30;

}  // namespace

DeflatedEntry::DeflatedEntry(zip_file* compressed, std::uint64_t size, std::uint32_t crc)
    : compressed_(compressed),
      stream_(std::make_unique<z_stream_s>()),
      input_(new unsigned char[kInputSize]),
      size_(size),
      crc_(crc) {
    *stream_ = z_stream_s{};
    ready_ = inflateInit2(stream_.get(), -MAX_WBITS) == Z_OK;
}

DeflatedEntry::~DeflatedEntry() {
    if (ready_) inflateEnd(stream_.get());
    zip_fclose(compressed_);
}

bool DeflatedEntry::refill() {
    const zip_int64_t got = zip_fread(compressed_, input_.get(), kInputSize);
    if (got < 0) return false;
    inputEnded_ = got == 0;
    stream_->next_in = input_.get();
    stream_->avail_in = static_cast<uInt>(got);
    return true;
}

// The stream has ended: it must end with the compressed bytes and be what the entry declares.
bool DeflatedEntry::finishedAsDeclared() {
    if (stream_->avail_in != 0) return false;
    if (!inputEnded_ && (!refill() || !inputEnded_)) return false;
    return inflated_ == size_ && inflatedCrc_ == crc_;
}

std::optional<std::size_t> DeflatedEntry::read(char* buffer, std::size_t capacity) {
    if (!ready_) return std::nullopt;
    if (ended_) return 0;
    std::size_t filled = 0;
    while (filled < capacity && !ended_) {
        if (stream_->avail_in == 0 && !inputEnded_ && !refill()) return std::nullopt;
        const std::size_t room = std::min(capacity - filled, kMaxZlibPiece);
        stream_->next_out = reinterpret_cast<Bytef*>(buffer + filled);
        stream_->avail_out = static_cast<uInt>(room);
        const int status = inflate(stream_.get(), Z_NO_FLUSH);
        filled += room - stream_->avail_out;
        if (status == Z_STREAM_END) {
            ended_ = true;
        } else if (status == Z_BUF_ERROR) {
            // No progress: the compressed bytes ran out before the stream's end.
            if (stream_->avail_in == 0 && inputEnded_) return std::nullopt;
        } else if (status != Z_OK) {
            return std::nullopt;
        }
    }
    inflated_ += filled;
    inflatedCrc_ = continueCrc32(inflatedCrc_, buffer, filled);
    if (ended_ && !finishedAsDeclared()) return std::nullopt;
    return filled;
}

}  // namespace cs
