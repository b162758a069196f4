/*
 * Keeps the runtime-wide list of windows by id, under the shared state mutex. Prepare makes a
 * window owned by the calling thread with the next id. The list holds weak pointers, so it does
 * not keep windows alive. Release hides the window, drops its queued events and takes it off the
 * list. The detail hooks track the application frame and whether the runtime is closing.
 */
#include "platform/runtime/WindowList.h"

#include "platform/runtime/RuntimeState.h"
#include "platform/runtime/Threads.h"

namespace platform::rt {

using detail::State;
using detail::state;

namespace detail {

void FrameOpened(int window)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.appFrame == 0)
        s.appFrame = window;
}

bool WindowOpened(int owner)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Wakes any thread waiting on the state for window changes. Returns true while closing unless
    // the opener is the closing thread, and Open then posts a close.
    s.changed.notify_all();
    return s.closing && owner != s.closer;
}

void WindowHidden(int window)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.appFrame == window)
        s.appFrame = 0;
}

}  // namespace detail

WindowPtr Prepare(const std::string& label, const std::string& structure)
{
    const WindowLayout* layout = LayoutRegistry::Find(label, structure);
    if (!layout)
        return nullptr;
    return Prepare(*layout);
}

WindowPtr Prepare(const WindowLayout& layout)
{
    // The owner is the calling thread's number, so its events go to that thread's queue.
    const int owner = detail::Self().number;
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto w = std::make_shared<Window>(s.nextWindow++, owner, layout);
    s.windows[w->Id()] = w;
    return w;
}

void Release(WindowPtr& window)
{
    if (!window)
        return;
    if (window->Layout().mainWindow)
        EndOtherThreads();
    window->Hide();
    // Events already queued for this id on the caller's queue are dropped, so the loop never meets
    // a window that is gone.
    detail::Self().queue.DropEventsFor(window->Id());
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.windows.erase(window->Id());
        s.changed.notify_all();
    }
    // Clears the caller's pointer; the window dies with its last shared pointer, and its
    // destructor stops the timer.
    window.reset();
}

std::vector<WindowPtr> Windows()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<WindowPtr> out;
    for (auto& [id, weak] : s.windows)
        if (WindowPtr w = weak.lock())
            out.push_back(w);
    return out;
}

WindowPtr FindWindow(int id)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.windows.find(id);
    return it == s.windows.end() ? nullptr : it->second.lock();
}

int AppFrame()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.appFrame;
}

}  // namespace platform::rt
