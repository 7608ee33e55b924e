#include "workbook/package/part_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "base/failure.h"
#include "workbook/package/crc32.h"

namespace cs {

DeflatedPart deflatePart(const std::string& bytes, int level, const std::string& place) {
    DeflatedPart part;
    part.level = std::clamp(level, 1, 9);
    part.size = bytes.size();
    part.crc = continueCrc32(0, bytes.data(), bytes.size());
    z_stream stream{};
    // libzip's own parameters: its deflated entries are these bytes.
    if (deflateInit2(&stream, part.level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place + " cannot be deflated");
    }
    // All the input with no flush, then the finish, as libzip gives it; in pieces that zlib's
    // 32-bit counts hold, into room that grows when it is used up.
    constexpr std::size_t kPiece = std::numeric_limits<uInt>::max() / 2;
    part.bytes.resize(std::min<std::size_t>(bytes.size() / 4 + 4096, kPiece));
    std::size_t in = 0;
    int status = Z_OK;
    bool finishing = false;
    for (;;) {
        if (stream.avail_in == 0 && in < bytes.size()) {
            const std::size_t piece = std::min(kPiece, bytes.size() - in);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + in));
            stream.avail_in = static_cast<uInt>(piece);
            in += piece;
        }
        if (stream.avail_out == 0) {
            const std::size_t used = part.bytes.size();
            if (stream.total_out == used) part.bytes.resize(used + std::min(used, kPiece));
            stream.next_out = reinterpret_cast<Bytef*>(part.bytes.data() + stream.total_out);
            stream.avail_out = static_cast<uInt>(
                std::min(kPiece, part.bytes.size() - static_cast<std::size_t>(stream.total_out)));
        }
        finishing = in == bytes.size() && stream.avail_in == 0;
        status = deflate(&stream, finishing ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_END) break;
        if (status != Z_OK && status != Z_BUF_ERROR) break;
    }
    const bool done = status == Z_STREAM_END;
    part.bytes.resize(static_cast<std::size_t>(stream.total_out));
    deflateEnd(&stream);
    if (!done) throw Failure(ErrorNumber::WorkbookCannotBeOpened, place + " cannot be deflated");
    return part;
}

}  // namespace cs
