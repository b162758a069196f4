/*
 * Keeps one process-wide table of window timers, each with a period and a next deadline in
 * milliseconds, guarded by one mutex. A worker thread, started by the first Set, sleeps until the
 * earliest deadline and then posts a Timer event for each window that is due. Set, UseManualClock
 * and Shutdown change the table under the lock and wake the worker through the condition variable
 * so it works out its sleep again. With the manual clock on, the worker only waits, and Advance
 * moves time and posts due events on the caller's thread.
 */
#include "platform/runtime/Timers.h"

#include "platform/os/ThreadStart.h"
#include "platform/runtime/Runtime.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::timers {
namespace {

using Clock = std::chrono::steady_clock;

// Both values are in milliseconds on the service's own clock (now()).
struct Entry {
    std::int64_t periodMs = 0;
    std::int64_t dueMs = 0;
};

struct Service {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, Entry> entries;
    std::thread worker;
    bool stop = false;
    bool manual = false;
    std::int64_t manualNowMs = 0;
    // now() counts from this point on the real clock, so deadlines are relative to when the
    // service was first used.
    Clock::time_point origin = Clock::now();

    std::int64_t now() const
    {
        if (manual)
            return manualNowMs;
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count();
    }

    // Collects the windows whose timer is due and moves their deadlines on.
    std::vector<int> takeDue()
    {
        std::vector<int> due;
        const std::int64_t t = now();
        for (auto& [window, e] : entries) {
            if (e.dueMs <= t) {
                due.push_back(window);
                // The next deadline counts from the time of this check, not from the old deadline,
                // so a late check fires once with no catch-up: period 100, due at 100, checked at
                // 250 gives one event and a new deadline of 350.
                e.dueMs = t + e.periodMs;
            }
        }
        return due;
    }

    void run()
    {
        std::unique_lock lock(mutex);
        while (!stop) {
            std::vector<int> due = takeDue();
            if (!due.empty()) {
                // Events are posted with the mutex released; the loop then starts again from the
                // top because Set or Shutdown may have changed the table meanwhile.
                lock.unlock();
                for (int w : due)
                    rt::Post(event::Timer, 0, w);
                lock.lock();
                continue;
            }
            // On the manual clock the worker never fires by itself; it only wakes for a change,
            // such as stop.
            if (entries.empty() || manual) {
                changed.wait(lock);
                continue;
            }
            std::int64_t next = INT64_MAX;
            for (const auto& [window, e] : entries)
                next = std::min(next, e.dueMs);
            // Deadlines 350 and 500 at time 300 give a 50 ms wait; a notify from Set ends it early
            // and the loop works out the wait again.
            changed.wait_for(lock, std::chrono::milliseconds(next - now()));
        }
    }

    // Without the worker no timer fires: a window waiting for one waits for the user
    // instead (Cancel, a click); the worker is tried again at the next timer set.
    void ensureRunning()
    {
        if (!worker.joinable()) {
            // Shutdown leaves stop true, so it is cleared before a new worker is started.
            stop = false;
            StartThreadOrSay(worker, "the timer thread", [this] { run(); });
        }
    }
};

Service& service()
{
    static Service s;
    return s;
}

}  // namespace

void Set(int window, int hundredths)
{
    Service& s = service();
    std::lock_guard lock(s.mutex);
    if (hundredths <= 0) {
        s.entries.erase(window);
    } else {
        // Hundredths become milliseconds: 25 gives 250 ms, and the first event comes 250 ms after
        // this call. Setting an existing window again replaces its entry and restarts its
        // deadline.
        const std::int64_t period = std::int64_t{hundredths} * 10;
        s.entries[window] = Entry{period, s.now() + period};
        s.ensureRunning();
    }
    s.changed.notify_all();
}

void Remove(int window)
{
    Set(window, 0);
}

void UseManualClock(bool manual)
{
    Service& s = service();
    std::lock_guard lock(s.mutex);
    // Switching either way drops every timer and sets manual time back to 0.
    s.manual = manual;
    s.manualNowMs = 0;
    s.entries.clear();
    s.changed.notify_all();
}

void Advance(std::int64_t milliseconds)
{
    Service& s = service();
    std::vector<int> due;
    {
        std::lock_guard lock(s.mutex);
        s.manualNowMs += milliseconds;
        // Each due window fires once however far time moves: period 100 and Advance(350) from 0
        // give one event and a new deadline of 450.
        due = s.takeDue();
    }
    for (int w : due)
        rt::Post(event::Timer, 0, w);
}

void Shutdown()
{
    Service& s = service();
    std::thread worker;
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
        s.entries.clear();
        s.changed.notify_all();
        // The worker is moved out under the lock and joined outside it, because run() needs the
        // mutex to see stop. s.worker is left not joinable, so a later Set starts a fresh worker.
        worker = std::move(s.worker);
    }
    if (worker.joinable())
        worker.join();
}

}  // namespace platform::timers
