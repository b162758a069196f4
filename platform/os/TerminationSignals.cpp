/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls on a watcher thread. The constructor opens a
 * signalfd for the three signals and an eventfd for stopping, then starts watch, which polls both.
 * The first signal runs requestEnd and sets a deadline grace ahead. A second signal, or the
 * deadline passing, calls endNow, which runs lastWords and re-raises the signal. If either
 * descriptor or the thread cannot be had, the signals are unblocked in the constructing thread
 * instead.
 */
#include "platform/os/TerminationSignals.h"

#include "platform/os/ThreadStart.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

sigset_t endSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void TerminationSignals::Block()
{
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(std::function<void()> requestEnd, std::function<void()> lastWords,
                                       std::chrono::milliseconds grace)
    : requestEnd_(std::move(requestEnd)), lastWords_(std::move(lastWords)), grace_(grace)
{
    const sigset_t set = endSignals();
    // A signalfd only receives signals that are blocked, so this relies on Block having run.
    signalFd_ = signalfd(-1, &set, SFD_CLOEXEC);
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    if (signalFd_ < 0 || stopFd_ < 0) {
        std::perror("TerminationSignals: signalfd/eventfd");
        unblockHere();
        return;
    }
    if (!StartThreadOrSay(watcher_, "the thread that takes end signals", [this] { watch(); }))
        unblockHere();
}

void TerminationSignals::unblockHere()
{
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (watcher_.joinable()) {
        const std::uint64_t one = 1;
        // Retried on EINTR: the stop is only seen once the eventfd counter becomes non-zero.
        while (write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        watcher_.join();
    }
    if (signalFd_ >= 0)
        close(signalFd_);
    if (stopFd_ >= 0)
        close(stopFd_);
}

void TerminationSignals::watch()
{
    pthread_setname_np(pthread_self(), "end-signals");
    int first = 0;
    std::chrono::steady_clock::time_point deadline;
    for (;;) {
        int timeout = -1;  // nothing asked yet: sleep until something comes
        if (first != 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                endNow(first);
            // The +1 makes up for duration_cast truncating, so poll wakes after the deadline
            // rather than just before it: 1.7 ms left gives a 2 ms timeout.
            timeout = static_cast<int>(left.count()) + 1;
        }
        pollfd fds[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        const int ready = poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR)
            return;
        // A stop request wins over a signal that arrives in the same poll.
        if (fds[1].revents != 0)
            return;
        if (fds[0].revents == 0)
            continue;
        signalfd_siginfo info{};
        // A short or failed read is skipped and polling goes on.
        if (read(signalFd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info))
            continue;
        const int signal = static_cast<int>(info.ssi_signo);
        if (first != 0)
            endNow(signal);  // asked again while ending: no more waiting
        first = signal;
        deadline = std::chrono::steady_clock::now() + grace_;
        if (requestEnd_)
            requestEnd_();
    }
}

void TerminationSignals::endNow(int signal)
{
    if (lastWords_)
        lastWords_();
    // Killed by the signal, as the sender expects of a process that does not handle it.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    // Puts back the default action and unblocks only this signal in this thread, so raise ends the
    // process with it.
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: the default action of all three ends the process
}

}  // namespace platform
