#include "workbook/package/deflate_splice.h"

// zlib then takes its input as const.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

namespace cs {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kInflateChunk = 64 * 1024;
// zlib counts in unsigned int; larger inputs are fed in pieces.
constexpr std::size_t kMaxZlibPiece = 1u << 30;

Bytef* bytesOf(char* data) {
    return reinterpret_cast<Bytef*>(data);
}

// A bit string as deflate packs it: from the least significant bit of each byte up, the bits
// past `count` zero.
struct BitString {
    std::string bytes;
    std::uint64_t count = 0;

    void put(std::uint32_t value, unsigned bits) {
        for (unsigned i = 0; i < bits; ++i, ++count) {
            if (count % 8 == 0) bytes.push_back('\0');
            if ((value >> i) & 1u) {
                bytes.back() = static_cast<char>(bytes.back() | (1u << (count % 8)));
            }
        }
    }
    void padToByte() { count = (count + 7) / 8 * 8; }
};

// `data` deflated in blocks none of which is the last, ending exactly where its last block
// ends. Z_BLOCK completes the blocks without the empty stored block that a sync flush adds to
// reach a byte boundary; up to seven bits then stay in zlib, and finishing the stream brings
// them out, followed by a last block that is cut off again.
std::optional<BitString> deflateToBlockEnd(std::string_view data, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, std::clamp(level, 1, 9), Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return std::nullopt;
    }
    BitString out;
    out.bytes.resize(deflateBound(&stream, static_cast<uLong>(data.size())) + 64);
    auto run = [&](int flush) {
        for (;;) {
            if (stream.total_out == out.bytes.size()) out.bytes.resize(out.bytes.size() * 2);
            stream.next_out = bytesOf(out.bytes.data()) + stream.total_out;
            stream.avail_out =
                static_cast<uInt>(std::min(out.bytes.size() - stream.total_out, kMaxZlibPiece));
            int status = deflate(&stream, flush);
            if (status == Z_STREAM_END) return true;
            if (status != Z_OK && status != Z_BUF_ERROR) return false;
            // Done once zlib has room left over: it has nothing more to give for this flush.
            if (stream.avail_in == 0 && stream.avail_out != 0) return flush != Z_FINISH;
        }
    };
    bool ok = true;
    std::size_t fed = 0;
    while (ok && fed < data.size()) {
        std::size_t piece = std::min(data.size() - fed, kMaxZlibPiece);
        stream.next_in = reinterpret_cast<const Bytef*>(data.data() + fed);
        stream.avail_in = static_cast<uInt>(piece);
        fed += piece;
        ok = run(fed < data.size() ? Z_NO_FLUSH : Z_BLOCK);
    }
    if (data.empty()) ok = run(Z_BLOCK);
    unsigned pendingBytes = 0;
    int pendingBits = 0;
    ok = ok && deflatePending(&stream, &pendingBytes, &pendingBits) == Z_OK && pendingBytes == 0;
    std::uint64_t bits =
        8 * static_cast<std::uint64_t>(stream.total_out) + static_cast<std::uint64_t>(pendingBits);
    ok = ok && run(Z_FINISH);
    deflateEnd(&stream);
    if (!ok) return std::nullopt;
    out.count = bits;
    out.bytes.resize((bits + 7) / 8);
    if (bits % 8 != 0) {
        out.bytes.back() = static_cast<char>(out.bytes.back() & ((1u << (bits % 8)) - 1));
    }
    return out;
}

}  // namespace

DeflateHeadReader::DeflateHeadReader(Source source, std::uint64_t limit)
    : source_(std::move(source)), limit_(limit), stream_(std::make_unique<z_stream_s>()) {
    *stream_ = z_stream_s{};
    ready_ = inflateInit2(stream_.get(), -15) == Z_OK;
}

DeflateHeadReader::~DeflateHeadReader() {
    if (ready_) inflateEnd(stream_.get());
}

bool DeflateHeadReader::step(std::size_t room) {
    if (!ready_ || ended_ || read_ > limit_ || inflated_.size() > limit_) return false;
    z_stream_s& stream = *stream_;
    if (!input_) {
        input_ = std::make_unique<char[]>(kReadChunk);
        output_ = std::make_unique<char[]>(kInflateChunk);
    }
    if (stream.avail_in == 0 && !sourceEnded_) {
        if (inputSize_ > 0) lastTaken_ = static_cast<unsigned char>(input_[inputSize_ - 1]);
        std::int64_t got = source_(input_.get(), kReadChunk);
        if (got < 0 || static_cast<std::uint64_t>(got) > kReadChunk) return false;
        if (got == 0) sourceEnded_ = true;
        inputSize_ = static_cast<std::size_t>(got);
        read_ += static_cast<std::uint64_t>(got);
        stream.next_in = bytesOf(input_.get());
        stream.avail_in = static_cast<uInt>(got);
    }
    // Into a buffer of its own: a step may give nothing (an empty block), and the inflated bytes
    // should not be resized for it.
    room = std::max<std::size_t>(1, std::min(room, kInflateChunk));
    stream.next_out = bytesOf(output_.get());
    stream.avail_out = static_cast<uInt>(room);
    int status = inflate(&stream, Z_BLOCK);
    inflated_.append(output_.get(), room - stream.avail_out);
    switch (status) {
        case Z_STREAM_END:
            ended_ = true;
            return true;
        case Z_OK:
            return true;
        case Z_BUF_ERROR:
            // No progress: more input is needed, or the stream was cut short.
            return stream.avail_in == 0 && !sourceEnded_;
        default:
            return false;
    }
}

bool DeflateHeadReader::inflateTo(std::size_t size) {
    while (inflated_.size() < size && !ended_) {
        if (!step(size - inflated_.size())) return false;
    }
    return true;
}

std::optional<BlockBoundary> DeflateHeadReader::nextBoundary(std::uint64_t atLeast) {
    for (;;) {
        if (ended_ || !step(kInflateChunk)) return std::nullopt;
        // zlib marks a stop between blocks with 128, and 64 when the block just ended was the
        // last; the low three bits are those of the last byte read that belong to later blocks.
        int type = stream_->data_type;
        if ((type & 128) != 0 && (type & 64) == 0 && inflated_.size() >= atLeast) {
            BlockBoundary boundary;
            boundary.inflatedOffset = inflated_.size();
            boundary.bitOffset = 8 * static_cast<std::uint64_t>(stream_->total_in) -
                                 static_cast<std::uint64_t>(type & 7);
            // That byte is the last one zlib took: in the input buffer, or the last of the one
            // before when zlib ended the block on bits it already held.
            const Bytef* taken = stream_->next_in;
            if ((type & 7) != 0) {
                boundary.sharedByte = taken > bytesOf(input_.get()) ? taken[-1] : lastTaken_;
            }
            return boundary;
        }
    }
}

std::optional<SplicedStart> spliceAt(std::string_view newHead, const BlockBoundary& boundary,
                                     int level) {
    const unsigned shift = static_cast<unsigned>(boundary.bitOffset % 8);
    const std::uint64_t byte = boundary.bitOffset / 8;
    std::optional<BitString> bits = deflateToBlockEnd(newHead, level);
    if (!bits) return std::nullopt;

    // Empty blocks carry the new start to the boundary's position within its byte. One of
    // fixed codes is ten bits (header 0, 1, 0; the seven-bit end-of-block code 0), so it moves
    // the position on by two; an empty stored block (header 0, 0, 0; zero bits to the byte
    // boundary; length 0 and its complement) ends on a byte boundary, position zero. An odd
    // position cannot be reached from an even one.
    if ((bits->count - shift) % 2 != 0) {
        if (shift % 2 != 0) return std::nullopt;
        bits->put(0, 3);
        bits->padToByte();
        bits->put(0x0000, 16);
        bits->put(0xFFFF, 16);
    }
    while (bits->count % 8 != shift) bits->put(2, 10);

    SplicedStart out;
    out.originalFrom = byte;
    if (shift != 0) {
        // The byte that holds the boundary: the new start's bits below it, the original's above.
        unsigned mask = (1u << shift) - 1;
        unsigned merged = (static_cast<unsigned char>(bits->bytes.back()) & mask) |
                          (boundary.sharedByte & ~mask & 0xFFu);
        bits->bytes.back() = static_cast<char>(merged);
        out.originalFrom = byte + 1;
    }
    out.bytes = std::move(bits->bytes);
    return out;
}

std::uint32_t crcWithNewHead(std::uint32_t wholeCrc, std::uint64_t wholeSize,
                             std::string_view oldHead, std::string_view newHead) {
    auto crcOf = [](std::string_view data) {
        return crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size());
    };
    const z_off_t restSize = static_cast<z_off_t>(wholeSize - oldHead.size());
    // crc(old + rest) = crc(old) moved past the rest, xor crc(rest); the move is linear.
    uLong restCrc = wholeCrc ^ crc32_combine(crcOf(oldHead), 0, restSize);
    return static_cast<std::uint32_t>(crc32_combine(crcOf(newHead), restCrc, restSize));
}

}  // namespace cs
