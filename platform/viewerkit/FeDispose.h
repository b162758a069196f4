#pragma once
// The viewer kit's process-wide list of browser-host objects, and FEDISPOSE, which
// releases whatever is still in it when the program ends.
//
// A browser host needs support of its own on each thread that shows a browser, set
// up once per thread before the first browser there. The viewer records that
// support here under the thread's number when it sets it up, and takes it out
// again when it releases the browser itself. Whatever a thread never released
// (its viewer window was torn down without its release, or the thread ended
// first) is released by FEDISPOSE at the end of the program.

#include <cstddef>
#include <functional>

namespace platform {

namespace objectq {

// Records the host support of runtime thread `thread`; `release` frees it. A thread
// holds at most one entry: false (and nothing recorded) when it already has one.
bool Add(int thread, std::function<void()> release);
// Takes the thread's entry out without running its release (the owner released
// it itself). False when the thread has none.
bool Remove(int thread);
bool Contains(int thread);
std::size_t Count();

}  // namespace objectq

// Releases the host support of every thread still in the list, and empties it.
// Safe with an empty list and when no viewer was ever opened. Each release runs
// once, on the calling thread, outside the list's lock (a release may take a
// while, and may itself ask the list something).
void FEDISPOSE();

// Test seam: how many times FEDISPOSE has been called in this process.
std::size_t FeDisposeCallCount();

}  // namespace platform
