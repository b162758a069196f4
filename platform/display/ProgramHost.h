#pragma once
// The process's main thread: it runs the display, and the program runs beside it.
//
// RunProgram creates the QApplication on the calling (main) thread, installs a
// QtDisplay as the runtime's display (handing it `ports`, see ScreenPorts.h), starts the program thread (a runtime thread
// with an 8 MiB stack) running `entry`, and runs Qt's event loop until `entry` has
// returned and every other runtime thread has ended. Then it takes the display
// away again and returns what `entry` returned. The main thread never runs
// procedure code.

#include "platform/display/ScreenPorts.h"

#include <functional>

namespace platform {

int RunProgram(int argc, char** argv, std::function<int()> entry, const ScreenPorts& ports = {});

}  // namespace platform
