#pragma once
// RUN: the runtime's start of another program by command line. The program is
// started without waiting for it and nothing of it is kept; finding and starting
// it is the shell piece's work (RunCommand: blanks split, double quotes group, a
// bare name is looked for next to the running program, then in the absolute folders
// of PATH, never in the current folder). A program found nowhere is named on
// standard error, with the folders looked in; the caller shows nothing.

#include <functional>
#include <string>

namespace platform::rt {

// Returns 0 when the program was started, else an errno value; callers may ignore it.
int Run(const std::string& commandLine);

// Test seam: every command line RUN is given is also handed to `observer` before
// the start (an empty function: none). The start itself still happens. A global:
// RUN is a free call of the procedures, with no object of ours to hand it to.
void SetRunObserverForTest(std::function<void(const std::string& commandLine)> observer);

}  // namespace platform::rt
