#pragma once
// The drivers of the test programs wait for what a user would wait for (a window on
// the screen, a song that starts) by looking again every 10 ms, never longer than 20 s
// and never after the program has ended.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace driver {

inline bool WaitFor(const std::function<bool()>& condition, const std::atomic<bool>& ended)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (ended || std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace driver
