/*
 * Inflates a deflate stream in memory with zlib, collecting the output in 64 KiB pieces.
 */
#include "support/raw_deflate.h"

#include <zlib.h>

namespace cs::test {

std::optional<std::string> rawInflate(const std::string& compressed) {
    z_stream stream{};
    // Negative window bits mean no zlib header or checksum; 15 allows a 32 KiB window.
    if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    int status = Z_OK;
    // Truncated input ends the loop too, with Z_BUF_ERROR.
    while (status == Z_OK) {
        char buffer[65536];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace cs::test
