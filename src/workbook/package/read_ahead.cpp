#include "workbook/package/read_ahead.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace cs {
namespace {

// The buffers in a ring: the filler takes them in turn while fewer than all are full, the
// sink gives each back once it has taken its bytes.
class ChunkRing {
  public:
    explicit ChunkRing(ReadAheadQueue queue)
        : chunkSize_(queue.chunkSize == 0 ? 1 : queue.chunkSize),
          buffers_(queue.chunks == 0 ? 1 : queue.chunks),
          sizes_(buffers_.size(), 0) {
        for (std::unique_ptr<char[]>& buffer : buffers_) buffer.reset(new char[chunkSize_]);
    }

    // The filler's loop, on the second thread.
    void fillAll(const ChunkFill& fill) {
        for (;;) {
            std::size_t slot = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                freed_.wait(lock, [&] { return stopped_ || filled_ - taken_ < buffers_.size(); });
                if (stopped_) return;
                slot = filled_ % buffers_.size();
            }
            std::size_t size = 0;
            std::exception_ptr failure;
            try {
                size = fill(buffers_[slot].get(), chunkSize_);
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mutex_);
            if (failure || size == 0) {
                failure_ = failure;
                ended_ = true;
            } else {
                sizes_[slot] = size;
                ++filled_;
            }
            filledOne_.notify_one();
            if (ended_) return;
        }
    }

    // The sink's loop, on the calling thread. Returns the filler's failure, if any.
    std::exception_ptr sinkAll(const ChunkSink& sink) {
        for (;;) {
            std::size_t slot = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                filledOne_.wait(lock, [&] { return taken_ < filled_ || ended_; });
                if (taken_ == filled_) return failure_;
                slot = taken_ % buffers_.size();
            }
            sink(buffers_[slot].get(), sizes_[slot]);
            std::lock_guard<std::mutex> lock(mutex_);
            ++taken_;
            freed_.notify_one();
        }
    }

    void stop() {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        freed_.notify_one();
    }

  private:
    const std::size_t chunkSize_;
    std::vector<std::unique_ptr<char[]>> buffers_;
    std::vector<std::size_t> sizes_;

    std::mutex mutex_;
    std::condition_variable freed_;      // a buffer was given back, or the sink stopped
    std::condition_variable filledOne_;  // a buffer was filled, or the stream ended
    std::size_t filled_ = 0;             // buffers filled so far
    std::size_t taken_ = 0;              // buffers the sink has taken and given back
    bool ended_ = false;                 // no more buffers will be filled
    bool stopped_ = false;               // the sink failed: fill no more
    std::exception_ptr failure_;         // what ended the filling, if it failed
};

// Stops the filler and waits for it, on every way out of readAhead.
class Joined {
  public:
    Joined(ChunkRing& ring, std::thread& thread) : ring_(ring), thread_(thread) {}
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;
    ~Joined() {
        ring_.stop();
        thread_.join();
    }

  private:
    ChunkRing& ring_;
    std::thread& thread_;
};

void fillAndSinkInTurn(const ChunkFill& fill, const ChunkSink& sink, std::size_t chunkSize) {
    std::unique_ptr<char[]> buffer(new char[chunkSize]);
    for (;;) {
        const std::size_t size = fill(buffer.get(), chunkSize);
        if (size == 0) return;
        sink(buffer.get(), size);
    }
}

}  // namespace

void readAhead(const ChunkFill& fill, const ChunkSink& sink, ReadAheadQueue queue) {
    ChunkRing ring(queue);
    std::thread filler;
    try {
        filler = std::thread([&ring, &fill] { ring.fillAll(fill); });
    } catch (const std::system_error&) {
        fillAndSinkInTurn(fill, sink, queue.chunkSize == 0 ? 1 : queue.chunkSize);
        return;
    }
    std::exception_ptr failure;
    {
        Joined joined(ring, filler);
        failure = ring.sinkAll(sink);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace cs
