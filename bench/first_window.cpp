// Times a program's start to its first window: from just before it is started to the
// moment it says "shown" on standard output (the programs and bare_window do that
// when QUILLERY_EXIT_WHEN_SHOWN is set, then end by themselves). The end is not
// timed, so what a program does on its way out (saving its settings) does not count.
//
//   first_window [--runs N] [--warmup N] [--label TEXT] -- program [arguments...]
//
// Prints the median, the mean and the spread in milliseconds on one line.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One run: the time to "shown" in milliseconds, or a negative value when the program
// ended without saying it or failed.
double timeOneRun(std::vector<char*>& argv)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return -1;
    }
    double shownAfter = -1;
    std::string line;
    char byte;
    while (::read(out[0], &byte, 1) == 1) {
        if (byte != '\n') {
            line += byte;
            continue;
        }
        if (line == "shown" && shownAfter < 0)
            shownAfter = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        line.clear();
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return shownAfter;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 30;
    int warmup = 3;
    const char* label = nullptr;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--runs") == 0 && at + 1 < argc)
            runs = std::atoi(argv[++at]);
        else if (std::strcmp(argv[at], "--warmup") == 0 && at + 1 < argc)
            warmup = std::atoi(argv[++at]);
        else if (std::strcmp(argv[at], "--label") == 0 && at + 1 < argc)
            label = argv[++at];
    }
    if (at + 1 >= argc || runs < 1) {
        std::fprintf(stderr, "usage: first_window [--runs N] [--warmup N] [--label TEXT] -- program [arguments...]\n");
        return 2;
    }
    std::vector<char*> command(argv + at + 1, argv + argc);
    command.push_back(nullptr);
    if (::setenv("QUILLERY_EXIT_WHEN_SHOWN", "1", 1) != 0)
        return 2;

    std::vector<double> times;
    for (int i = 0; i < warmup + runs; ++i) {
        const double ms = timeOneRun(command);
        if (ms < 0) {
            std::fprintf(stderr, "first_window: %s did not show a window and end cleanly\n", command[0]);
            return 1;
        }
        if (i >= warmup)
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2 ? times[times.size() / 2]
                                            : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    std::printf("%-40s median %7.1f ms  mean %7.1f ms  min %7.1f  max %7.1f  (%zu runs)\n",
                label ? label : command[0], median, mean, times.front(), times.back(), times.size());
    return 0;
}
