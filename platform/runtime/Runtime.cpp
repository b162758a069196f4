#include "platform/runtime/Runtime.h"

#include <atomic>
#include <cctype>

namespace platform {

std::string ResourceName(const std::string& fileName)
{
    // A leading "~" marks a file as built into the program; it is not part of the name.
    std::string name = !fileName.empty() && fileName.front() == '~' ? fileName.substr(1) : fileName;
    for (char& c : name)
        c = c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace platform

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
    return (major == 5 && minor <= g_version.load()) ? 1 : 0;
}

}  // namespace platform::rt
