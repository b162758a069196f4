#pragma once
// The requests that runtime threads are waiting on (message boxes, printer set-up):
// each has a promise that is answered exactly once, either by the user through the
// display or with its cancel answer when the program ends. Thread-safe: the GUI
// thread answers, any thread may cancel.

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class PendingRequests {
public:
    struct Ticket {
        int id = 0;
        std::future<int> answer;
    };

    // A new waiting request; `cancelAnswer` is what it gets when cancelled.
    Ticket Add(int cancelAnswer);
    // Answers it unless it was answered already; false then.
    bool Answer(int id, int value);
    // Answers every waiting request with its cancel answer; returns their ids.
    std::vector<int> CancelAll();
    bool IsWaiting(int id) const;

private:
    struct Waiting {
        std::promise<int> promise;
        int cancelAnswer = 0;
    };
    mutable std::mutex mutex_;
    std::map<int, Waiting> waiting_;
    int next_ = 1;
};

}  // namespace platform
