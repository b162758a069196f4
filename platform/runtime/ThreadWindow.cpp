/*
 * Finds the window a runtime thread's requests belong to: the open window it owns with the highest
 * id, or else the still-open window recorded as its opener.
 */
#include "platform/runtime/ThreadWindow.h"

#include "platform/runtime/RuntimeState.h"

namespace platform {

WindowPtr ThreadWindow()
{
    const int thread = rt::ThreadNumber();
    // ThreadNumber gives 0 only when the calling thread has no runtime record yet.
    if (thread == 0)
        return nullptr;
    WindowPtr newest;
    for (const WindowPtr& w : rt::Windows())
        if (w->Owner() == thread && w->IsOpen() && (!newest || w->Id() > newest->Id()))
            newest = w;
    return newest;
}

int OwnerWindow()
{
    if (const WindowPtr own = ThreadWindow())
        return own->Id();
    const int opener = rt::detail::Opener();
    const WindowPtr window = opener != 0 ? rt::FindWindow(opener) : nullptr;
    return window && window->IsOpen() ? opener : 0;
}

}  // namespace platform
