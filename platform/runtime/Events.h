#pragma once
// Events: POST into the queue of the thread that owns the window, the per-thread
// "current event" that ACCEPTED, EVENT, FIELD and KEYCODE report, and the user's
// input as the display reports it.

#include "platform/contract/Types.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Window.h"

namespace platform::rt {

// POST: puts an event for a control of a window into its owner's queue.
void Post(int event, int field, const WindowPtr& window);
void Post(int event, int field, int window, int keyCode = 0);
// The calling thread's queue.
EventQueue& Queue();

// The event being handled on the calling thread.
void SetCurrentEvent(const Event& e);
int EventCode();   // EVENT()
int Field();       // FIELD()
int Accepted();    // ACCEPTED(): the field of the current accepted event, else 0
int KeyCode();     // KEYCODE()
void SetKeyCode(int keyCode);  // SETKEYCODE

// --- input from the display (called on the display's thread) ---------------------

void InputAccepted(int window, int field);
// A key or mouse button, pressed in control `field` (0: the window itself).
void InputKey(int window, int keyCode, int field = 0);
void InputClose(int window);              // the user closes the window
void InputSized(int window, const Rect& rect);
void InputFocusLost(int window);
void InputEvent(int window, int event, int field);  // any other event

}  // namespace platform::rt
