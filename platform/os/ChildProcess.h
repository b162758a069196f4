#pragma once
// Starting programs without a shell, detached from us, and reaping them.
//
// A started program runs in a session of its own (closing our terminal or our
// process group does not take it down), with stdin on /dev/null and none of our
// other descriptors. Every child is waited for by a small detached waiter thread,
// so no child ever stays a zombie, whether or not the caller waits for it; the
// caller may wait for its end for a bounded time.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ChildProcess {
public:
    // Starts the program at `path` (a path, not searched for) with `argv`
    // (argv[0] included). Returns 0 and sets `child`, or an errno value when the
    // program could not be started (it was not found, may not be run, or is not a
    // program) and nothing is running.
    static int Start(const std::string& path, const std::vector<std::string>& argv,
                     std::shared_ptr<ChildProcess>* child = nullptr);

    // The child's wait status once it has ended within `timeout`, else nullopt
    // (it goes on running and is reaped when it ends).
    std::optional<int> WaitFor(std::chrono::milliseconds timeout);

    pid_t Pid() const { return pid_; }

    // Children started and not yet reaped.
    static std::size_t RunningCount();
    // Waits until every child started so far has ended and been reaped. Tests use
    // it to leave no process behind.
    static bool WaitForAll(std::chrono::milliseconds timeout);

    explicit ChildProcess(pid_t pid) : pid_(pid) {}

private:
    void finish(int status);

    pid_t pid_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::optional<int> status_;
};

}  // namespace platform
