/*
 * Starts a test's program with posix_spawn and gives the test ways to watch it. The constructor
 * builds the child's environment, standard streams, current folder and signal state, then opens a
 * pidfd for the new process. WaitForExit reaps the child and records its status in status_. Signal
 * and the destructor both check status_, so a reaped pid is never signalled. Output and Errors
 * reread the stdout and stderr files on each call, and the line waits poll them every 10 ms.
 */
#include "Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// The test program's own environment, copied as the base of the child's.
extern char** environ;

#if defined(QUILLERY_SANITIZED)
// The test program's own notes (support/SanitizerNotes.h), handed on to the programs
// it starts, which are built without them.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions();
#endif

namespace testsupport {
namespace {

// A file that cannot be opened reads as an empty string, so output not yet written looks like no
// output.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// On Linux a status of 256 gives "exit code 1", and a status of 6 gives "killed by Aborted".
std::string DescribeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    // readlink does not end the text with a null, so the string is built from the n bytes it
    // returns.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string self(path, static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/'));
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// The 16 skipped bytes are the length of "DragFullWindows=", so the one character after the '=' is
// returned; an unreadable profile gives "".
std::string SavedDrag(const std::string& config)
{
    const std::string profile = readFile(config + "/quillery/desktop.ini");
    const auto at = profile.find("DragFullWindows=");
    return at == std::string::npos ? "" : profile.substr(at + 16, 1);
}

Subprocess::Subprocess(Options options) : options_(std::move(options))
{
    // The environment is built in layers: ours, minus options_.unset, plus the sanitizer notes,
    // with options_.environment applied last so it wins over both.
    std::map<std::string, std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const auto eq = entry.find('=');
        if (eq != std::string::npos)
            environment[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& name : options_.unset)
        environment.erase(name);
#if defined(QUILLERY_SANITIZED)
    const std::string tsanNotes = options_.outputFolder + "/tsan.supp";
    const std::string lsanNotes = options_.outputFolder + "/lsan.supp";
    std::ofstream(tsanNotes) << __tsan_default_suppressions();
    std::ofstream(lsanNotes) << __lsan_default_suppressions();
    environment["TSAN_OPTIONS"] = "suppressions=" + tsanNotes;
    environment["LSAN_OPTIONS"] = "suppressions=" + lsanNotes;
#endif
    for (const auto& [name, value] : options_.environment)
        environment[name] = value;
    // envStrings and options_.argv must outlive posix_spawn, because envp and argv point into
    // their buffers.
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : environment)
        envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& s : options_.argv)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = options_.outputFolder + "/stdout";
    const std::string err = options_.outputFolder + "/stderr";
    // A pipe's writing end for the streams that get one; its reader is gone before
    // the program starts.
    int brokenPipe[2] = {-1, -1};
    if (options_.output == Stream::BrokenPipe || options_.errors == Stream::BrokenPipe) {
        // The reading end is closed at once, so each write into the pipe fails with EPIPE. The
        // writing end is close-on-exec, and the dup2 onto 0, 1 or 2 leaves it open in the child.
        if (pipe2(brokenPipe, O_CLOEXEC) == 0)
            close(brokenPipe[0]);
    }
    const struct {
        int fd;
        Stream as;
        std::string file;
        int flags;
    } streams[] = {{0, options_.input, "/dev/null", O_RDONLY},
                   {1, options_.output, out, O_WRONLY | O_CREAT | O_TRUNC},
                   {2, options_.errors, err, O_WRONLY | O_CREAT | O_TRUNC}};
    for (const auto& s : streams) {
        if (s.as == Stream::Kept)
            posix_spawn_file_actions_addopen(&actions, s.fd, s.file.c_str(), s.flags, 0600);
        else if (s.as == Stream::Closed)
            posix_spawn_file_actions_addclose(&actions, s.fd);
        else
            posix_spawn_file_actions_adddup2(&actions, brokenPipe[1], s.fd);
    }
    if (!options_.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options_.folder.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    // An empty mask and every signal at its default undo any blocking or ignoring this test
    // program has set up.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) == 0) {
        pid_ = pid;
        // If the pidfd cannot be opened, pidFd_ stays below zero and WaitForExit can only report
        // an end already reached, with WNOHANG.
        pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // Once the child holds its copy, the parent closes its own writing end.
    if (brokenPipe[1] >= 0)
        close(brokenPipe[1]);
}

Subprocess::~Subprocess()
{
    // A child not yet reaped is killed and waited for, so it leaves no zombie and no running
    // program behind the test.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (pidFd_ >= 0)
        close(pidFd_);
}

bool Subprocess::Signal(int signal) const
{
    // After WaitForExit has reaped the child, its pid may belong to another process, so no signal
    // is sent then.
    return pid_ > 0 && !status_ && kill(pid_, signal) == 0;
}

std::optional<int> Subprocess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (status_ || pid_ <= 0)
        return status_;
    if (pidFd_ >= 0) {
        pollfd fd{pidFd_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0)
            return std::nullopt;
    }
    int status = 0;
    // With a pidfd this only runs after poll has reported the end, so the blocking waitpid returns
    // at once.
    if (waitpid(pid_, &status, pidFd_ >= 0 ? 0 : WNOHANG) != pid_)
        return std::nullopt;
    status_ = status;
    return status_;
}

bool Subprocess::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The 10 ms wait for an end is also the pause between looks at the condition. A condition that
    // already holds is true even if the program has ended.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline || WaitForExit(10ms))
            return false;
    }
    return true;
}

bool Subprocess::WaitForLine(const std::string& line, std::chrono::milliseconds timeout) const
{
    return WaitForLineWhere([&line](const std::string& l) { return l == line; }, timeout).has_value();
}

std::optional<std::string> Subprocess::WaitForLineWhere(const std::function<bool(const std::string&)>& wanted,
                                                        std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Only whole lines: the last one may still be on its way.
        const std::string output = Output();
        // When there is no newline, rfind gives npos and npos + 1 is 0, so nothing is read yet.
        std::istringstream lines(output.substr(0, output.rfind('\n') + 1));
        for (std::string l; std::getline(lines, l);)
            if (wanted(l))
                return l;
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string Subprocess::Output() const { return readFile(options_.outputFolder + "/stdout"); }

std::string Subprocess::Errors() const { return readFile(options_.outputFolder + "/stderr"); }

}  // namespace testsupport
