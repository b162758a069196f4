#pragma once
// Finds and loads the module with Qt's printer support (PrintKit.h) the first time a
// program sets up or uses a printer, and never before: a book that does not print
// maps no printer library. Where it is looked for, and what is said when it is
// missing: os/ProgramModule.h. Without it there is no printer (ReportScreenPorts
// makes none), so Print Setup says that printing is not installed, and a printed
// sheet ends in an error that says so.

#include "platform/reports/PrintKit.h"

namespace platform {
class ProgramModule;
}

namespace platform::printmodule {

inline constexpr const char* kFileName = "quillery-print.so";

// The kit, from the module; null when the module cannot be loaded. Any thread.
PrintKit* Kit();

// The module itself: its test seams (ProgramModule.h).
ProgramModule& Module();

}  // namespace platform::printmodule
