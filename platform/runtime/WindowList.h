#pragma once
// The runtime's list of windows: every window prepared by any runtime thread, by id,
// and the application frame that MDI children open in.

#include "platform/contract/Layout.h"
#include "platform/runtime/Window.h"

#include <string>
#include <vector>

namespace platform::rt {

// Prepares a window from a built-in layout for the calling thread (not shown yet).
WindowPtr Prepare(const std::string& label, const std::string& structure);
WindowPtr Prepare(const WindowLayout& layout);
// Releases a window prepared by this thread: takes it off the display. A main
// window's release ends every other runtime thread first.
void Release(WindowPtr& window);
// Every window that is prepared now (any thread), for tests and the display.
std::vector<WindowPtr> Windows();
WindowPtr FindWindow(int id);
// The application frame that MDI child windows open in (0 when none is open).
int AppFrame();

}  // namespace platform::rt
