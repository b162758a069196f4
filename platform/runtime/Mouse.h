#pragma once
// The application's mouse cursor (SETCURSOR) and the mouse position that the display
// reports into the runtime's windows.

#include <string>

namespace platform::rt {

// SETCURSOR: a named cursor for the whole application ("~hand2.cur" names a built-in
// cursor resource); the empty name restores the standard cursor. Each change goes to
// the display (DisplayPort::CursorChanged), one at a time, in the order they took
// effect.
void SetAppCursor(const std::string& name);
void RestoreAppCursor();
std::string AppCursor();


// The mouse position in a window (dialog units from its client area's top left), for
// a display that tracks the mouse; Window::MouseX and MouseY read it back. The Qt
// display does not report it, so only tests set it.
void InputMouse(int window, int x, int y);

}  // namespace platform::rt
