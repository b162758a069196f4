/*
 * Helpers shared by benchmarks that time a process's first opening against its later ones. Each
 * child process calls PrintTimes once to write its times on one line. The parent's RunAndCollect
 * starts that child again and again, sorts the numbers into firsts and rests, and Median sums each
 * list up. The value -1 marks a failure all the way through.
 */
#include "FirstOpenings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace openings {

using Clock = std::chrono::steady_clock;

std::int64_t Now() { return Clock::now().time_since_epoch().count(); }

bool WaitFor(const std::function<bool()>& ready)
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!ready()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

void PrintTimes(const std::vector<double>& times)
{
    // An empty list still gives a "first" line, with -1, so the collector counts it as a failure
    // rather than losing it.
    std::printf("first %.2f rest", times.empty() ? -1.0 : times[0]);
    for (std::size_t i = 1; i < times.size(); ++i)
        std::printf(" %.2f", times[i]);
    std::printf("\n");
}

Collected RunAndCollect(const std::string& command, int runs)
{
    Collected collected;
    for (int r = 0; r < runs; ++r) {
        FILE* out = popen(command.c_str(), "r");
        char line[4096] = {};
        // If popen fails, that run adds nothing to the result.
        while (out && std::fgets(line, sizeof line, out)) {
            std::istringstream words(line);
            std::string word;
            words >> word;
            // Any other output from the child is ignored.
            if (word != "first")
                continue;
            double first = 0;
            // This reads the first time and then consumes the "rest" word. For example, "first
            // 12.50 rest 9.00 8.75" adds 12.5 to firsts and 9 and 8.75 to rests.
            words >> first >> word;
            collected.failed = collected.failed || first < 0;
            collected.firsts.push_back(first);
            for (double t; words >> t;) {
                collected.failed = collected.failed || t < 0;
                collected.rests.push_back(t);
            }
        }
        if (out)
            pclose(out);
    }
    return collected;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count takes the mean of the middle two, so {9, 8.75, 12.5, 10} gives (9 + 10) / 2 =
    // 9.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace openings
