#pragma once
// Window timers. One service thread keeps the deadlines and posts a timer event into
// the owning thread's queue when one is due (never more than one waiting per window).
// Tests can switch to a manual clock and move it themselves.

#include <cstdint>

namespace platform::timers {

// Starts, changes (hundredths > 0) or stops (0) the timer of a window.
void Set(int window, int hundredths);
void Remove(int window);

// Manual clock for tests: while on, time moves only through Advance. A global: the
// timers are the process's, as its clock is, and no object stands between them.
void UseManualClock(bool manual);
void Advance(std::int64_t milliseconds);

// Stops the service thread (at process end and between tests).
void Shutdown();

}  // namespace platform::timers
