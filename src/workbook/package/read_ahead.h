#pragma once

#include <cstddef>
#include <functional>

namespace cs {

// Fills a buffer with the next bytes of a stream, at most `capacity`; 0 at its end.
using ChunkFill = std::function<std::size_t(char* buffer, std::size_t capacity)>;
// Takes the stream's bytes in order.
using ChunkSink = std::function<void(const char* data, std::size_t size)>;

// How far ahead the filling runs: `chunks` buffers of `chunkSize` bytes, allocated once.
struct ReadAheadQueue {
    std::size_t chunkSize = 256 * 1024;
    std::size_t chunks = 4;
};

// Runs `fill` on a second thread, at most `queue.chunks` buffers ahead of `sink`, which takes
// each buffer in order on the calling thread: inflating a part and scanning it then take the
// longer of the two times rather than their sum, and memory stays a few buffers whatever the
// size of the stream.
//
// The result is the same as filling and sinking in turn on one thread. A failure thrown by
// `fill` is thrown here once, after `sink` has taken every buffer filled before it; a failure
// thrown by `sink` stops the filling and is thrown here. Either way the second thread has
// ended when this returns. Where no thread can be started, both run on this one.
void readAhead(const ChunkFill& fill, const ChunkSink& sink, ReadAheadQueue queue = {});

}  // namespace cs
