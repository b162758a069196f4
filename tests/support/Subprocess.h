#pragma once
// A program started by a test as a process of its own: its environment and current
// folder chosen by the test, its standard output and error kept in files, every
// signal at its default and none blocked (as a desktop starts a program), and ways to
// signal it and to wait for its output or its end with a timeout. A process still
// running when the object goes is killed and reaped. In a sanitizer build the test
// program's notes on reports that are not ours are handed on to it (files in its
// output folder).

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Why a test that runs a program on a real X server or Wayland compositor is skipped
// under ThreadSanitizer: the X and Wayland client libraries, libffi and Mesa beneath
// Qt's platform plugins are uninstrumented and take and drop their locks where the
// sanitizer sees only half of it, so it reports their start-up and end, not ours.
// The programs' own threads are checked by the tests on the offscreen platform.
// And under either sanitizer: at its exit on a real display, a sanitized program's
// D-Bus thread (Qt's, for the desktop's accessibility bus) may spin for ever on the
// sanitizer runtime's own stack-depot lock, left held by a thread that ended.
inline constexpr const char* kRealDisplayUnderSanitizers =
    "at exit on a real display, a sanitized program's D-Bus thread may spin on the "
    "sanitizer runtime's own lock; the plain build runs this test";
inline constexpr const char* kRealDisplayUnderThreadSanitizer =
    "the X and Wayland client libraries beneath Qt are uninstrumented, and "
    "ThreadSanitizer misreads their locks; the offscreen tests check our threads";

// A wait status in words ("exit code 1", "killed by Aborted"), for a test's message.
std::string DescribeStatus(int status);

// The folder the running test program lies in (the other test programs are beside it).
std::string ProgramFolder();

// The lines of `text` that hold `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part);
// The drag flag the programs saved under the XDG config folder `config`: "1", "0",
// or "" when none is saved.
std::string SavedDrag(const std::string& config);

class Subprocess {
public:
    // What a standard stream of the program is.
    enum class Stream {
        Kept,        // input: /dev/null; output and errors: kept in files (Output(), Errors())
        Closed,      // not open at all (`>&-`)
        BrokenPipe,  // a pipe whose reader has gone
    };
    struct Options {
        std::vector<std::string> argv;                   // argv[0]: the program's path
        std::map<std::string, std::string> environment;  // added to (or replacing) ours
        std::vector<std::string> unset;                  // of ours, left out
        std::string folder;                              // current folder ("": ours)
        std::string outputFolder;                        // where stdout and stderr are kept
        Stream input = Stream::Kept;
        Stream output = Stream::Kept;
        Stream errors = Stream::Kept;
    };

    explicit Subprocess(Options options);
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    bool Signal(int signal) const;

    // The wait status once the process has ended within `timeout` (waits on a pidfd,
    // no polling), else nullopt.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // Whether `condition` (something the program does to the world: a window, a
    // file) holds within `timeout`. It is looked at again every 10 ms, and the answer
    // is false as soon as the program has ended without it.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // Whether its standard output has a line `line` within `timeout`.
    bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout) const;
    // The first line of its standard output that `wanted` accepts, within `timeout`.
    std::optional<std::string> WaitForLineWhere(const std::function<bool(const std::string&)>& wanted,
                                                std::chrono::milliseconds timeout) const;

    std::string Output() const;
    std::string Errors() const;

private:
    Options options_;
    pid_t pid_ = -1;
    int pidFd_ = -1;
    std::optional<int> status_;
};

}  // namespace testsupport
