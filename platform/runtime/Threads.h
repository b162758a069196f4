#pragma once
// Runtime threads: START, the program thread and the threads tests run, and ending
// them all when the program closes. Each runtime thread has an event queue of its own
// (Events.h); its windows' loops block on it.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace platform {

// Procedures that START can run, by name. One table per program.
using Procedure = std::function<void()>;
using ProcedureTable = std::map<std::string, Procedure>;

namespace rt {

void SetProcedures(const ProcedureTable& table);
// START: runs the named procedure on a new runtime thread with the given stack size
// and returns its thread number at once; 0 (and nothing started) when the name has
// no procedure behind it or the runtime is closing down, and when the system starts
// no further thread: that is said in one line on standard error, naming the
// procedure (ThreadStart.h), and the caller goes on.
int Start(const std::string& procedure, std::size_t stackSize);
// Runs `body` on a new runtime thread (the program thread and tests use this). 0 when
// the system starts no further thread, with its errno value in `error`.
int StartThread(std::function<void()> body, std::size_t stackSize, int* error = nullptr);
// The smallest stack a runtime thread is given, whatever is asked for.
std::size_t StackFloor();
// Number of the calling runtime thread. A thread the runtime did not start (the
// display's, a test's) gets a number too, on its first call that needs its queue or
// its current event (see RuntimeState.h); 0 only on a thread that made no such call.
int ThreadNumber();
// Ends every runtime thread but the caller's: closes their windows, answers their
// waiting display requests, refuses new STARTs, and joins them.
void EndOtherThreads();
// Joins every finished runtime thread and returns how many are still running.
int ReapThreads();
// Waits (with a timeout) until no runtime thread but the caller's runs.
bool WaitForThreads(int timeoutMs);
bool ClosingDown();
// Requests that wait for the user outside the display's own (a print preview, a file
// dialog) register how to answer them with their cancel answer; EndOtherThreads runs
// every registered hook along with the display's CancelPendingRequests. A hook
// registered while the runtime is already closing down runs at once.
int AddCancelHook(std::function<void()> hook);
void RemoveCancelHook(int token);
// Lets START run again after EndOtherThreads (a test runs several programs).
void ResetClosingDown();

}  // namespace rt
}  // namespace platform
