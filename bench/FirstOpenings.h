#pragma once
// What the benchmarks that time a first opening against the later ones share: a
// process opens something several times and prints its times on one line, and the
// benchmark runs itself again and again (the first opening exists once per process)
// and takes the medians.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace openings {

// Steady-clock nanoseconds.
std::int64_t Now();

// Waits up to 20 s for `ready`, looking every 100 µs: a driver thread watching the
// runtime's windows and the display from outside, as a user would. False on time-out.
bool WaitFor(const std::function<bool()>& ready);

// One process's line: "first <ms> rest <ms> <ms> ...", -1 where an opening failed.
void PrintTimes(const std::vector<double>& times);

struct Collected {
    std::vector<double> firsts;
    std::vector<double> rests;
    bool failed = false;  // some opening said -1
};

// Runs `command` (a process printing PrintTimes' line) `runs` times and gathers its times.
Collected RunAndCollect(const std::string& command, int runs);

// The median, or -1 of none.
double Median(std::vector<double> values);

}  // namespace openings
