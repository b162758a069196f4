#include "platform/runtime/Runtime.h"

#include "platform/runtime/Module.h"

#include <atomic>

namespace platform::rt {

namespace {

std::atomic<DisplayPort*> g_display{nullptr};
std::atomic<int> g_version{kRuntimeVersion};

}  // namespace

void SetDisplay(DisplayPort* display)
{
    g_display = display;
}

DisplayPort& Display()
{
    DisplayPort* d = g_display.load();
    return d ? *d : ScreenlessDisplay();
}

void SetRuntimeVersion(int version)
{
    g_version = version;
}

int CheckVersion(int major, int minor, int flags)
{
    (void)flags;
    // The runtime serves programs of its own major version built for it or an older one.
    return (major == kRuntimeMajorVersion && minor <= g_version.load()) ? 1 : 0;
}

}  // namespace platform::rt
