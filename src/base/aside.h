#pragma once

#include <future>
#include <system_error>
#include <thread>

namespace cs {

// Starts `work` on a thread of its own where the machine has more than one processor and a
// thread can be started; else it runs when its result is taken. Either way the result, or what
// it threw, comes from the future's get(), and the future's destructor waits for the work.
template <typename Work>
auto startAside(const Work& work) -> std::future<decltype(work())> {
    if (std::thread::hardware_concurrency() > 1) {
        try {
            return std::async(std::launch::async, work);
        } catch (const std::system_error&) {
            // No thread to be had: the work is done in turn.
        }
    }
    return std::async(std::launch::deferred, work);
}

}  // namespace cs
