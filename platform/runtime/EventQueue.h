#pragma once
// The event queue of one runtime thread. Every window belongs to the thread that
// prepared it; events for it are put into that thread's queue and taken out by the
// window's event loop, which blocks on the queue and never polls.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace platform {

struct Event {
    int window = 0;  // id of the target window
    int event = 0;
    int field = 0;
    int keyCode = 0;
};

class EventQueue {
public:
    void Push(const Event& e);
    // Puts the event in unless an equal event (same window, event and field) is
    // already waiting: timers and repeated moves need not pile up.
    void PushCoalesced(const Event& e);
    // Waits until an event for `window` is there and takes it. Events of other
    // windows of the thread stay queued for their own loops.
    Event WaitFor(int window);
    std::optional<Event> TryTake(int window);
    bool HasEventFor(int window) const;
    void DropEventsFor(int window);

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Event> events_;
};

}  // namespace platform
