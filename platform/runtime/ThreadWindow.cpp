#include "platform/runtime/ThreadWindow.h"

namespace platform {

WindowPtr ThreadWindow()
{
    const int thread = rt::ThreadNumber();
    if (thread == 0)
        return nullptr;
    WindowPtr newest;
    for (const WindowPtr& w : rt::Windows())
        if (w->Owner() == thread && w->IsOpen() && (!newest || w->Id() > newest->Id()))
            newest = w;
    return newest;
}

}  // namespace platform
