// Inflating on a second thread must be invisible: the same bytes in the same order, the same
// failure once, and no thread left running whichever side fails.

#include "workbook/package/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "base/failure.h"

namespace cs {
namespace {

// A stream of `size` bytes that gives at most `piece` bytes a call, as an inflater does when
// its output is cut short.
struct Stream {
    std::size_t size;
    std::size_t piece;
    std::size_t at = 0;
    std::atomic<int> calls{0};

    static char byteAt(std::size_t i) { return static_cast<char>((i * 131 + i / 251) & 0xFF); }

    std::size_t fill(char* buffer, std::size_t capacity) {
        ++calls;
        const std::size_t n = std::min({capacity, piece, size - at});
        for (std::size_t i = 0; i < n; ++i) buffer[i] = byteAt(at + i);
        at += n;
        return n;
    }
    std::string whole() const {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = byteAt(i);
        return bytes;
    }
};

TEST(ReadAhead, HandsOverEveryByteInOrder) {
    struct Case {
        const char* what;
        std::size_t size, piece;
        ReadAheadQueue queue;
    };
    const Case cases[] = {
        {"empty stream", 0, 100, {64, 4}},
        {"shorter than a chunk", 10, 100, {64, 4}},
        {"whole chunks", 64 * 40, 1000, {64, 4}},
        {"pieces smaller than a chunk", 5000, 7, {64, 4}},
        {"one buffer", 5000, 100, {64, 1}},
        {"one-byte chunks", 300, 100, {1, 2}},
        {"the default queue", 3 * 1024 * 1024 + 5, 1 << 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stream stream{c.size, c.piece};
        std::string received;
        std::size_t largest = 0;
        readAhead([&](char* buffer, std::size_t capacity) { return stream.fill(buffer, capacity); },
                  [&](const char* data, std::size_t size) {
                      EXPECT_GT(size, 0u);
                      largest = std::max(largest, size);
                      received.append(data, size);
                  },
                  c.queue);
        EXPECT_EQ(received, stream.whole());
        EXPECT_LE(largest, c.queue.chunkSize);
    }
}

// The inflater's failure (a damaged part, a wrong CRC) comes after the bytes before it, as
// when both run on one thread, and is thrown once.
TEST(ReadAhead, AFailureOfTheFillingComesAfterTheBytesBeforeIt) {
    for (std::size_t failAt : {0, 1, 3, 10}) {
        SCOPED_TRACE("failing at chunk " + std::to_string(failAt));
        std::size_t filled = 0;
        std::size_t sunk = 0;
        int thrown = 0;
        try {
            readAhead(
                [&](char* buffer, std::size_t capacity) -> std::size_t {
                    if (filled == failAt) {
                        throw Failure(ErrorNumber::WorkbookCannotBeOpened, "damaged");
                    }
                    ++filled;
                    std::fill(buffer, buffer + capacity, 'x');
                    return capacity;
                },
                [&](const char*, std::size_t) { ++sunk; }, {16, 2});
        } catch (const Failure& failure) {
            ++thrown;
            EXPECT_EQ(failure.context(), "damaged");
        }
        EXPECT_EQ(thrown, 1);
        EXPECT_EQ(sunk, failAt);
    }
}

// A failure of the reader of the bytes (a malformed cell in the first chunk) stops the
// inflating of the rest: a gigabyte sheet does not keep a thread busy after the run has ended.
TEST(ReadAhead, AFailureOfTheSinkStopsTheFilling) {
    Stream stream{std::size_t(1) << 30, 1 << 16};
    int thrown = 0;
    try {
        readAhead([&](char* buffer, std::size_t capacity) { return stream.fill(buffer, capacity); },
                  [&](const char*, std::size_t) {
                      throw Failure(ErrorNumber::WorkbookCannotBeOpened, "cell A1");
                  },
                  {1 << 16, 4});
    } catch (const Failure& failure) {
        ++thrown;
        EXPECT_EQ(failure.context(), "cell A1");
    }
    EXPECT_EQ(thrown, 1);
    // The buffers in the queue, and at most one more being filled when the sink failed.
    EXPECT_LE(stream.calls.load(), 5);
}

// What else a filler may throw (no memory for the inflater's state) comes through as it is.
TEST(ReadAhead, AnyExceptionOfTheFillingComesThrough) {
    EXPECT_THROW(readAhead([](char*, std::size_t) -> std::size_t { throw std::bad_alloc(); },
                           [](const char*, std::size_t) {}),
                 std::bad_alloc);
}

}  // namespace
}  // namespace cs
