#include "platform/runtime/Mouse.h"

#include "platform/runtime/Runtime.h"

#include <mutex>

namespace platform::rt {
namespace {

struct CursorState {
    std::mutex mutex;
    std::string name;
    // Held while the display is told, so that two changes reach it in their order.
    std::mutex callMutex;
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
    Display().CursorChanged(name);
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

void InputMouse(int window, int x, int y)
{
    if (WindowPtr w = FindWindow(window))
        w->SetMousePosition(x, y);
}

}  // namespace platform::rt
