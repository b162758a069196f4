#pragma once
// SIGTERM, SIGINT and SIGHUP: a session log-out, `kill` and Ctrl+C asking a program to
// end. No signal handler of ours ever runs: the three signals are blocked in every
// thread and taken from a signalfd by a watcher thread of its own, which only passes
// the request on. (SDL installs handlers of its own for SIGINT and SIGTERM unless told
// not to; the sound output tells it not to.)
//
// With no watcher (the system starts no further thread) the signals are unblocked again
// in the thread that made this object, and their default action ends the process at
// once, as it would without us; a next start puts back a drag setting left off.
//
// The first signal asks for the program's orderly end. If the process has not ended
// `grace` later, or a further signal comes meanwhile, the process ends at once: the
// `lastWords` are said (short, safe from any thread) and the process is killed by the
// signal, as it would have been without us.

#include <chrono>
#include <functional>
#include <thread>

namespace platform {

class TerminationSignals {
public:
    // Blocks the three signals in the calling thread; every thread it starts later
    // inherits the mask. Call it on the main thread before any other thread starts,
    // else an older thread may still take a signal with its default action.
    static void Block();

    // Starts the watcher (Block must have run, and the process's threads to come are
    // started from the calling thread). `requestEnd` runs on the watcher thread, once,
    // at the first signal.
    TerminationSignals(std::function<void()> requestEnd, std::function<void()> lastWords,
                       std::chrono::milliseconds grace);
    // Stops the watcher. Signals that come later stay pending and are ignored: the
    // process is ending anyway.
    ~TerminationSignals();

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void watch();
    // No watcher: the three signals end the process by their default action.
    static void unblockHere();
    [[noreturn]] void endNow(int signal);

    std::function<void()> requestEnd_;
    std::function<void()> lastWords_;
    std::chrono::milliseconds grace_;
    int signalFd_ = -1;
    int stopFd_ = -1;
    std::thread watcher_;
};

}  // namespace platform
