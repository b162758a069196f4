#pragma once
// What a window tells the runtime's process-wide state as it opens and hides. The
// state (threads, the window list, the program's frame, closing down) is the
// runtime's own, in Runtime.cpp; only Window calls these.

namespace platform::rt::detail {

// An application frame opened: it is the frame MDI children open in, unless one is
// open already.
void FrameOpened(int window);
// A window of thread `owner` opened. Wakes whoever waits for windows to come and go;
// true when the runtime is ending the program and `owner` is one of the threads it
// ends, so the window must close at once.
bool WindowOpened(int owner);
// A window was taken off the screen; a frame that goes is no longer the frame.
void WindowHidden(int window);

}  // namespace platform::rt::detail
