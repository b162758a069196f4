#pragma once
// The window that a runtime thread's requests belong to when the caller names none:
// the newest window the thread has open. A window procedure that opens a window
// inside another one's loop (the document viewer inside the menu) runs its own
// loop on it until it closes, so the newest open window is the one in front.

#include "platform/runtime/Runtime.h"

namespace platform {

// Null when the calling thread has no open window (or is not a runtime thread).
WindowPtr ThreadWindow();

// The window that a window opened now by the calling thread, or a dialog it asks
// for, stands over and belongs to: its newest open window (ThreadWindow); on a
// thread that has none open (a notice opening, a print chain between its progress
// window and its preview), the window that was open on the thread that started it
// when it was started, as long as that one is still open. 0: none.
int OwnerWindow();

}  // namespace platform
