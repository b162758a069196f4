/*
 * One mutex-guarded deque holds the events for all windows of a thread. Takers scan it for the
 * first event of their window, so each window keeps its own order while other windows' events stay
 * queued.
 */
#include "platform/runtime/EventQueue.h"

#include <algorithm>

namespace platform {

void EventQueue::Push(const Event& e)
{
    {
        std::lock_guard lock(mutex_);
        events_.push_back(e);
    }
    // notify_all is used because several window loops may be waiting and only one may match;
    // notify_one could wake the wrong one.
    ready_.notify_all();
}

void EventQueue::PushCoalesced(const Event& e)
{
    {
        std::lock_guard lock(mutex_);
        // keyCode is not compared, so a second key event with the same window, event and field is
        // dropped while the first is waiting.
        const bool waiting = std::any_of(events_.begin(), events_.end(), [&](const Event& q) {
            return q.window == e.window && q.event == e.event && q.field == e.field;
        });
        if (waiting)
            return;
        events_.push_back(e);
    }
    ready_.notify_all();
}

Event EventQueue::WaitFor(int window)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        auto it = std::find_if(events_.begin(), events_.end(),
                               [window](const Event& q) { return q.window == window; });
        if (it != events_.end()) {
            Event e = *it;
            events_.erase(it);
            return e;
        }
        // The wait releases the lock. Any wake-up, spurious or for another window, just scans the
        // queue again.
        ready_.wait(lock);
    }
}

std::optional<Event> EventQueue::TryTake(int window)
{
    std::lock_guard lock(mutex_);
    auto it = std::find_if(events_.begin(), events_.end(),
                           [window](const Event& q) { return q.window == window; });
    if (it == events_.end())
        return std::nullopt;
    Event e = *it;
    events_.erase(it);
    return e;
}

bool EventQueue::HasEventFor(int window) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(events_.begin(), events_.end(),
                       [window](const Event& q) { return q.window == window; });
}

void EventQueue::DropEventsFor(int window)
{
    std::lock_guard lock(mutex_);
    std::erase_if(events_, [window](const Event& q) { return q.window == window; });
}

}  // namespace platform
