#pragma once
// What every window procedure of the programs does alike, written once; each
// procedure's own steps stay in its hooks, between these.
//
// A procedure's Setup hook: EnterProcedure, the library's Setup (a result other than
// 0 is returned at once), OpenProcedureWindow, then the procedure's own steps. Its
// Teardown hook: the library's Teardown, the procedure's own steps when that returned
// 0, and LeaveProcedure with that result. Its body: RunProcedureWindow.

#include "platform/classlib/ControlResizer.h"
#include "platform/classlib/ToolbarDispatcher.h"
#include "platform/classlib/WindowController.h"

#include <functional>
#include <string>

namespace platform {

// Setup's first steps: the procedure's name entered with the program's error
// reporter (its messages name it), and the program's request taken into REQUEST.
void EnterProcedure(WindowController& window, const std::string& procedure);

// Setup's steps once the library's Setup has returned 0: the field that has the focus
// at first, the program's request cell and error reporter, the tool bar (none for a
// report), both program codes cleared, and the window opened.
void OpenProcedureWindow(WindowController& window, int firstField, ToolbarDispatcher* toolbar);

// Teardown's last step: the procedure's name left when the library's Teardown
// returned 0. Returns that result.
int LeaveProcedure(int teardownResult);

// The resizer set-up routine of the windows that keep their controls in place:
// `resizer` set up with the strategy and the minimum and maximum size flags, bound to
// the window, and told which control stands in which.
void ResizerSetup(WindowController& window, ControlResizer& resizer, unsigned char strategy,
                  unsigned char setMinSize, unsigned char setMaxSize);

// A window procedure's body: prepares its window from the built-in layout (and does
// nothing more when there is none); `run` makes the procedure's objects, runs Execute
// on its window object and frees them, in the procedure's own order, and returns
// Execute's result, which becomes ResponseCode; then the window is released.
void RunProcedureWindow(const std::string& label, const std::string& structure,
                        const std::function<int(const WindowPtr& window)>& run);

}  // namespace platform
