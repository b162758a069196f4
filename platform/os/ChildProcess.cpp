#include "platform/os/ChildProcess.h"

#include "platform/os/ThreadStart.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// Bookkeeping of the children still running. Never destroyed: waiter threads may
// still be blocked in waitpid while the process runs its static destructors.
struct Children {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t running = 0;
    // Children whose waiter could not be started (no threads left); reaped
    // opportunistically at the next start.
    std::vector<pid_t> unwatched;
};

Children& children()
{
    static Children* all = new Children;
    return *all;
}

void reapUnwatched()
{
    Children& all = children();
    std::lock_guard lock(all.mutex);
    for (auto it = all.unwatched.begin(); it != all.unwatched.end();) {
        int status = 0;
        const pid_t done = ::waitpid(*it, &status, WNOHANG);
        if (done == *it || (done < 0 && errno == ECHILD)) {
            it = all.unwatched.erase(it);
            --all.running;
            all.changed.notify_all();
        } else {
            ++it;
        }
    }
}

class SpawnSettings {
public:
    SpawnSettings()
    {
        ::posix_spawnattr_init(&attr_);
        ::posix_spawn_file_actions_init(&actions_);
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attr_, &none);
        // Signals we ignore (a display toolkit ignores SIGPIPE) would stay ignored
        // across exec; the child gets the defaults.
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        ::posix_spawnattr_setsigdefault(&attr_, &all);
        ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~SpawnSettings()
    {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attr_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawnattr_t* attr() const { return &attr_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

}  // namespace

int ChildProcess::Start(const std::string& path, const std::vector<std::string>& argv,
                        std::shared_ptr<ChildProcess>* child)
{
    if (child)
        child->reset();
    if (path.empty() || argv.empty())
        return ENOENT;
    for (const auto& arg : argv) {
        if (arg.find('\0') != std::string::npos)
            return EINVAL;
    }
    reapUnwatched();

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    SpawnSettings settings;
    pid_t pid = 0;
    Children& all = children();
    // Counted before the spawn, so that WaitForAll never sees a started child as
    // "none running".
    {
        std::lock_guard lock(all.mutex);
        ++all.running;
    }
    // glibc's posix_spawn reports a failed exec (not found, not allowed, bad format)
    // as its result, so nothing is left running then.
    const int error = ::posix_spawn(&pid, path.c_str(), settings.actions(), settings.attr(), args.data(), environ);
    if (error != 0) {
        std::lock_guard lock(all.mutex);
        --all.running;
        all.changed.notify_all();
        return error;
    }

    auto process = std::make_shared<ChildProcess>(pid);
    std::thread waiter;
    if (StartThreadOrSay(waiter, "a thread to wait for program " + path, [process] {
            int status = 0;
            pid_t done;
            do {
                done = ::waitpid(process->pid_, &status, 0);
            } while (done < 0 && errno == EINTR);
            process->finish(done < 0 ? 0 : status);
            Children& all = children();
            std::lock_guard lock(all.mutex);
            --all.running;
            all.changed.notify_all();
        })) {
        waiter.detach();
    } else {
        std::lock_guard lock(all.mutex);
        all.unwatched.push_back(pid);
    }
    if (child)
        *child = std::move(process);
    return 0;
}

void ChildProcess::finish(int status)
{
    std::lock_guard lock(mutex_);
    status_ = status;
    ended_.notify_all();
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, timeout, [this] { return status_.has_value(); });
    return status_;
}

std::size_t ChildProcess::RunningCount()
{
    reapUnwatched();
    Children& all = children();
    std::lock_guard lock(all.mutex);
    return all.running;
}

bool ChildProcess::WaitForAll(std::chrono::milliseconds timeout)
{
    Children& all = children();
    std::unique_lock lock(all.mutex);
    return all.changed.wait_for(lock, timeout, [&] { return all.running == 0; });
}

}  // namespace platform
