// Times a program's start to its first window: from just before it is started to the
// moment it says "shown" on standard output (the programs and bare_window do that
// when QUILLERY_EXIT_WHEN_SHOWN is set, then end by themselves). The end is not
// timed, so what a program does on its way out (saving its settings) does not count.
//
//   first_window [--runs N] [--warmup N] [--label TEXT]... -- program [arguments...] [-- ...]
//
// Several commands, each after its own "--", are run in turns; each gets a line with
// its median, mean and spread in milliseconds, and its median against the first
// command's; then its median peak memory (the resident set's high-water mark over the
// whole run, as the kernel counts it for the process) and its median processor time
// (user and system, over the whole run: less swayed by a busy machine than the wall
// clock), each against the first command's.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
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

struct Run {
    double ms = -1;       // to "shown"; negative when the program never said it or failed
    double peakMb = 0;    // the process's peak resident set
    double cpuMs = 0;     // user and system time over the whole run
};

// One run of a program.
Run timeOneRun(std::vector<char*>& argv)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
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
        return {};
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
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return {shownAfter, static_cast<double>(usage.ru_maxrss) / 1024.0, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

}  // namespace

struct Command {
    std::string label;
    std::vector<std::string> words;
    std::vector<double> times;
    std::vector<double> peaks;
    std::vector<double> cpu;
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

int main(int argc, char** argv)
{
    int runs = 30;
    int warmup = 3;
    std::vector<std::string> labels;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--runs") == 0 && at + 1 < argc)
            runs = std::atoi(argv[++at]);
        else if (std::strcmp(argv[at], "--warmup") == 0 && at + 1 < argc)
            warmup = std::atoi(argv[++at]);
        else if (std::strcmp(argv[at], "--label") == 0 && at + 1 < argc)
            labels.emplace_back(argv[++at]);
    }
    std::vector<Command> commands;
    for (; at < argc; ++at) {
        if (std::strcmp(argv[at], "--") == 0)
            commands.emplace_back();
        else
            commands.back().words.emplace_back(argv[at]);
    }
    std::erase_if(commands, [](const Command& c) { return c.words.empty(); });
    if (commands.empty() || runs < 1) {
        std::fprintf(stderr, "usage: first_window [--runs N] [--warmup N] [--label TEXT]... "
                             "-- program [arguments...] [-- program [arguments...]]...\n");
        return 2;
    }
    for (std::size_t i = 0; i < commands.size(); ++i)
        commands[i].label = i < labels.size() ? labels[i] : commands[i].words.front();
    if (::setenv("QUILLERY_EXIT_WHEN_SHOWN", "1", 1) != 0)
        return 2;

    // Round by round, each command once, so that a machine that gets busier or
    // quieter during the measurement weighs on every command alike.
    for (int round = 0; round < warmup + runs; ++round) {
        for (Command& command : commands) {
            std::vector<char*> words;
            for (std::string& word : command.words)
                words.push_back(word.data());
            words.push_back(nullptr);
            const Run run = timeOneRun(words);
            if (run.ms < 0) {
                std::fprintf(stderr, "first_window: %s did not show a window and end cleanly\n", words[0]);
                return 1;
            }
            if (round >= warmup) {
                command.times.push_back(run.ms);
                command.peaks.push_back(run.peakMb);
                command.cpu.push_back(run.cpuMs);
            }
        }
    }
    const double yardstick = median(commands.front().times);
    const double yardstickPeak = median(commands.front().peaks);
    const double yardstickCpu = median(commands.front().cpu);
    for (const Command& command : commands) {
        const auto [least, most] = std::minmax_element(command.times.begin(), command.times.end());
        const double mean = std::accumulate(command.times.begin(), command.times.end(), 0.0) /
                            static_cast<double>(command.times.size());
        std::printf("%-36s median %6.1f ms (x %.2f)  mean %6.1f  min %6.1f  max %6.1f  peak %5.1f MB (x %.2f)"
                    "  cpu %6.1f ms (x %.2f)  (%zu runs)\n",
                    command.label.c_str(), median(command.times), median(command.times) / yardstick, mean, *least,
                    *most, median(command.peaks), median(command.peaks) / yardstickPeak, median(command.cpu),
                    median(command.cpu) / yardstickCpu, command.times.size());
    }
    return 0;
}
