#pragma once
// A mark that names one process for as long as the machine runs, for settings that a
// process changes for the time it runs: a later process can tell whether the one that
// made the change still runs, or whether it died without undoing it.
//
// A process number alone is not enough: numbers come round again, and after a power
// loss the next boot hands them out anew. The mark is the number, the process's start
// time (in clock ticks since boot) and the boot's id: "1234 56789 <boot id>".

#include <string>

namespace platform {

// This process's mark.
std::string ThisProcessMark();

// Whether the process a mark names still runs. Only ThisProcessMark writes marks, and
// it writes them whole: a mark that cannot be read (empty, garbled, a number out of
// range, a process number below 1, no start time) was left by a process of ours that
// went wrong, and names no process that runs. (Without /proc there are no start
// times to compare; then a running process of that number is all there is to go by.)
bool MarkedProcessRuns(const std::string& mark);

}  // namespace platform
