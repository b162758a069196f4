#pragma once
// The application's mouse cursor (SETCURSOR) and the mouse position that the display
// reports into the runtime's windows.

#include <functional>
#include <string>

namespace platform::rt {

// SETCURSOR: a named cursor for the whole application ("~hand2.cur" names a built-in
// cursor resource); the empty name restores the standard cursor.
void SetAppCursor(const std::string& name);
void RestoreAppCursor();
std::string AppCursor();

// The display learns of cursor changes here. The listener runs on the thread that
// changed the cursor and must not change it itself; once SetCursorListener returns,
// the previous listener is no longer running and will not be called again.
using CursorListener = std::function<void(const std::string& name)>;
void SetCursorListener(CursorListener listener);

// The display reports the mouse position in a window (dialog units from its client
// area's top left); Window::MouseX and MouseY read it back.
void InputMouse(int window, int x, int y);

}  // namespace platform::rt
