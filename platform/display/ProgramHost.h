#pragma once
// The process's main thread: it runs the display, and the program runs beside it.
//
// RunProgram creates the QApplication on the calling (main) thread, installs a
// QtDisplay as the runtime's display (handing it `ports`, see ScreenPorts.h), starts
// the program thread (a runtime thread with an 8 MiB stack) running `entry`, and runs
// Qt's event loop until `entry` has returned and every other runtime thread has
// ended. Then it takes the display away again and returns what `entry` returned. The
// main thread never runs procedure code. When Qt can start no display platform
// (DisplayCheck.h), one line on standard error says what is missing and the process
// ends with exit code 1.

#include "platform/contract/Layout.h"
#include "platform/display/ScreenPorts.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// What makes a program's first use as quick as its later ones, done once its first
// window is on the screen and the event loop has nothing else to do: never before, so
// start-up does not get slower, and not at all when the program is already ending.
struct WarmUp {
    // Called once on the GUI thread; it only hands work to a thread of its own (such
    // as loading libraries), so the GUI thread never waits for it.
    std::function<void()> startInBackground;
    // Windows whose first opening should be as quick as later ones: each is rehearsed
    // (WindowRehearsal.h), one small step per turn of the event loop.
    std::vector<WindowLayout> windows;
};

// Names the program's desktop entry (its file name without ".desktop") as the one
// every window of the program belongs to, so that a dock or a task switcher shows the
// entry's name and icon for it: Wayland's app id, X's _KDE_NET_WM_DESKTOP_FILE. Called
// before RunProgram.
void SetDesktopEntry(const std::string& id);

int RunProgram(int argc, char** argv, std::function<int()> entry, const ScreenPorts& ports = {},
               WarmUp warmUp = {});

}  // namespace platform
