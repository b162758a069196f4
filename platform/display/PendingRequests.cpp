/*
 * Keeps numbered promises under one mutex. Whichever of Answer or CancelAll removes an entry first
 * sets its value, so each promise is set once and the other call finds nothing left.
 */
#include "platform/display/PendingRequests.h"

namespace platform {

PendingRequests::Ticket PendingRequests::Add(int cancelAnswer)
{
    std::lock_guard lock(mutex_);
    const int id = next_++;
    Waiting& w = waiting_[id];
    w.cancelAnswer = cancelAnswer;
    return Ticket{id, w.promise.get_future()};
}

bool PendingRequests::Answer(int id, int value)
{
    std::promise<int> promise;
    {
        std::lock_guard lock(mutex_);
        auto it = waiting_.find(id);
        if (it == waiting_.end())
            return false;
        // The promise is taken out under the lock but set after the lock is released, so set_value
        // never runs while the mutex is held.
        promise = std::move(it->second.promise);
        waiting_.erase(it);
    }
    promise.set_value(value);
    return true;
}

std::vector<int> PendingRequests::CancelAll()
{
    std::map<int, Waiting> cancelled;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the map in one step, so a later Answer for any of these ids finds
        // nothing and returns false.
        cancelled.swap(waiting_);
    }
    std::vector<int> ids;
    for (auto& [id, w] : cancelled) {
        w.promise.set_value(w.cancelAnswer);
        ids.push_back(id);
    }
    return ids;
}

bool PendingRequests::IsWaiting(int id) const
{
    std::lock_guard lock(mutex_);
    return waiting_.count(id) != 0;
}

}  // namespace platform
