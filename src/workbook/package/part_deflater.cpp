#include "workbook/package/part_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "base/failure.h"
#include "workbook/package/crc32.h"

namespace cs {
namespace {

// zlib's counts are 32-bit: input and output are given to it in pieces of at most this.
constexpr std::size_t kPiece = std::numeric_limits<uInt>::max() / 2;

}  // namespace

struct PartDeflateStream::Stream {
    z_stream zlib{};
    DeflatedPart part;
    std::string place;
    bool open = false;

    [[noreturn]] void fail() const {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place + " cannot be deflated");
    }

    // Deflates `size` bytes from `data` with `flush`, into room that grows when it is used up;
    // true at the stream's end.
    bool run(const char* data, std::size_t size, int flush) {
        std::size_t in = 0;
        for (;;) {
            if (zlib.avail_in == 0 && in < size) {
                const std::size_t piece = std::min(kPiece, size - in);
                zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + in));
                zlib.avail_in = static_cast<uInt>(piece);
                in += piece;
            }
            if (zlib.avail_out == 0) {
                const std::size_t used = part.bytes.size();
                if (zlib.total_out == used) part.bytes.resize(used + std::min(used, kPiece));
                zlib.next_out = reinterpret_cast<Bytef*>(part.bytes.data() + zlib.total_out);
                zlib.avail_out = static_cast<uInt>(
                    std::min(kPiece, part.bytes.size() - static_cast<std::size_t>(zlib.total_out)));
            }
            const bool last = in == size && zlib.avail_in == 0;
            const int status = deflate(&zlib, last ? flush : Z_NO_FLUSH);
            if (status == Z_STREAM_END) return true;
            if (status != Z_OK && status != Z_BUF_ERROR) fail();
            // All of this input taken and, short of the finish, nothing held back for room.
            if (last && flush == Z_NO_FLUSH && zlib.avail_out != 0) return false;
        }
    }
};

PartDeflateStream::PartDeflateStream(int level, std::string place, std::size_t expected)
    : stream_(std::make_unique<Stream>()) {
    Stream& s = *stream_;
    s.place = std::move(place);
    s.part.level = std::clamp(level, 1, 9);
    // libzip's own parameters: its deflated entries are these bytes.
    if (deflateInit2(&s.zlib, s.part.level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        s.fail();
    }
    s.open = true;
    s.part.bytes.resize(std::min<std::size_t>(expected / 4 + 4096, kPiece));
}

PartDeflateStream::~PartDeflateStream() {
    if (stream_->open) deflateEnd(&stream_->zlib);
}

void PartDeflateStream::add(std::string_view piece) {
    // An empty piece adds nothing (and a CRC-32 of no buffer is its starting value, not a
    // continuation).
    if (piece.empty()) return;
    Stream& s = *stream_;
    s.part.size += piece.size();
    s.part.crc = continueCrc32(s.part.crc, piece.data(), piece.size());
    s.run(piece.data(), piece.size(), Z_NO_FLUSH);
}

DeflatedPart PartDeflateStream::finish() {
    Stream& s = *stream_;
    const bool done = s.run(nullptr, 0, Z_FINISH);
    s.part.bytes.resize(static_cast<std::size_t>(s.zlib.total_out));
    deflateEnd(&s.zlib);
    s.open = false;
    if (!done) s.fail();
    return std::move(s.part);
}

DeflatedPart deflatePart(const std::string& bytes, int level, const std::string& place) {
    PartDeflateStream stream(level, place, bytes.size());
    stream.add(bytes);
    return stream.finish();
}

}  // namespace cs
