/*
 * Routes events into the queue of the thread that owns a window, keeps each thread's current event
 * for the EVENT, FIELD, ACCEPTED and KEYCODE queries, and turns the display's input reports into
 * posted events. Post finds the owner under the state mutex and queues outside it; the Input
 * functions check the window or control before posting.
 */
#include "platform/runtime/Events.h"

#include "platform/runtime/RuntimeState.h"
#include "platform/runtime/WindowList.h"

namespace platform::rt {

using detail::State;
using detail::ThreadRecord;
using detail::state;

void Post(int event, int field, const WindowPtr& window)
{
    if (window)
        Post(event, field, window->Id());
}

// The event is dropped when the window id is unknown, its window has expired or its owner has no
// thread record; the owner's shared record stays usable after the lock is released.
void Post(int eventCode, int field, int window, int keyCode)
{
    std::shared_ptr<ThreadRecord> owner;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        auto w = s.windows.find(window);
        if (w == s.windows.end())
            return;
        WindowPtr win = w->second.lock();
        if (!win)
            return;
        auto t = s.threads.find(win->Owner());
        if (t == s.threads.end())
            return;
        owner = t->second;
    }
    const Event e{window, eventCode, field, keyCode};
    if (eventCode == event::Timer || eventCode == event::MouseMove || eventCode == event::Sized)
        owner->queue.PushCoalesced(e);
    else
        owner->queue.Push(e);
}

EventQueue& Queue()
{
    return detail::Self().queue;
}

void SetCurrentEvent(const Event& e)
{
    detail::Self().current = e;
}

int EventCode()
{
    return detail::Self().current.event;
}

int Field()
{
    return detail::Self().current.field;
}

// Example: a current Accepted event with field 7 gives 7; any other current event gives 0.
int Accepted()
{
    const Event& e = detail::Self().current;
    return e.event == event::Accepted ? e.field : 0;
}

int KeyCode()
{
    return detail::Self().current.keyCode;
}

void SetKeyCode(int keyCode)
{
    detail::Self().current.keyCode = keyCode;
}

void InputAccepted(int window, int field)
{
    WindowPtr w = FindWindow(window);
    if (!w)
        return;
    const ControlState c = w->Control(field);
    // A returned field of 0 counts as no such control; hidden or disabled controls accept nothing.
    if (c.field == 0 || c.hidden || c.disabled)
        return;
    Post(event::Accepted, field, window);
}

void InputKey(int window, int keyCode, int field)
{
    WindowPtr w = FindWindow(window);
    if (!w)
        return;
    // The control's own alert keys come first; otherwise a window-wide alert key is posted with
    // field 0, so a key that is an alert for the window but not for field 5 arrives as AlertKey
    // with field 0.
    if (field != 0 && w->IsAlert(keyCode, field))
        Post(event::AlertKey, field, window, keyCode);
    else if (w->IsAlert(keyCode))
        Post(event::AlertKey, 0, window, keyCode);
}

void InputClose(int window)
{
    Post(event::CloseWindow, 0, window);
}

void InputSized(int window, const Rect& rect)
{
    WindowPtr w = FindWindow(window);
    if (!w)
        return;
    // The rect is stored before posting, so the handler of Sized reads the new size.
    w->SetWindowRect(rect);
    Post(event::Sized, 0, window);
}

void InputFocusLost(int window)
{
    Post(event::LoseFocus, 0, window);
}

void InputEvent(int window, int eventCode, int field)
{
    Post(eventCode, field, window);
}

}  // namespace platform::rt
