#pragma once
// A window's first opening is about twice as slow as later ones: the first use of its
// fonts, its pictures' decoders and the widget classes it is made of. A rehearsal
// builds the window from its layout without showing it, paints it once into an image
// and throws it away, so that the real first opening finds all that ready. It runs on
// the GUI thread in a few steps, each a turn of the event loop of its own, so input
// that comes meanwhile is never held up for more than one step.

#include "platform/contract/Layout.h"

#include <functional>
#include <vector>

namespace platform {

// Schedules the rehearsal of each layout on the GUI thread's event loop (call it
// there); `done` runs after the last step. The steps stop when `goOn` turns false.
// Returns what stops it at once and throws away what it has built (call it on the GUI
// thread, before the application goes).
std::function<void()> RehearseWindows(std::vector<WindowLayout> layouts, std::function<bool()> goOn,
                                      std::function<void()> done = {});

}  // namespace platform
