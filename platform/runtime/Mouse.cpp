#include "platform/runtime/Mouse.h"

#include "platform/runtime/Runtime.h"

#include <mutex>

namespace platform::rt {
namespace {

struct CursorState {
    std::mutex mutex;
    std::string name;
    // Held while the listener runs, so that replacing the listener waits for a call
    // in flight: the display may go away right after it unregisters.
    std::mutex callMutex;
    CursorListener listener;
};

CursorState& cursorState()
{
    static CursorState s;
    return s;
}

}  // namespace

void SetAppCursor(const std::string& name)
{
    CursorState& s = cursorState();
    // One change at a time, so the display sees the changes in the order they took effect.
    std::lock_guard call(s.callMutex);
    {
        std::lock_guard lock(s.mutex);
        s.name = name;
    }
    if (s.listener)
        s.listener(name);
}

void RestoreAppCursor()
{
    SetAppCursor(std::string());
}

std::string AppCursor()
{
    CursorState& s = cursorState();
    std::lock_guard lock(s.mutex);
    return s.name;
}

void SetCursorListener(CursorListener listener)
{
    CursorState& s = cursorState();
    std::lock_guard call(s.callMutex);
    s.listener = std::move(listener);
}

void InputMouse(int window, int x, int y)
{
    if (WindowPtr w = FindWindow(window))
        w->SetMousePosition(x, y);
}

}  // namespace platform::rt
