/*
 * Holds the module handler table and the list of start handlers that have run, in one
 * mutex-guarded state. SysInit runs the start handlers in table order and records each one;
 * CloseDown takes the table, runs the end handlers in reverse and stops the timers. RunModule
 * wraps these around the version test and the program body.
 */
#include "platform/runtime/Module.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"

#include <cfenv>
#include <mutex>

namespace platform::rt {
namespace {

struct ModuleState {
    std::mutex mutex;
    std::vector<ModuleHandler> handlers;
    std::vector<void (*)(int)> started;
    bool ole = false;
    bool library = false;
};

ModuleState& moduleState()
{
    static ModuleState s;
    return s;
}

}  // namespace

void ResetFpu()
{
    std::fesetenv(FE_DFL_ENV);
}

void SysInit(const std::vector<ModuleHandler>& handlers)
{
    {
        ModuleState& s = moduleState();
        std::lock_guard lock(s.mutex);
        s.handlers = handlers;
        s.started.clear();
    }
    for (const ModuleHandler& h : handlers) {
        if (!h.start)
            continue;
        h.start(0);
        ModuleState& s = moduleState();
        std::lock_guard lock(s.mutex);
        s.started.push_back(h.start);
    }
}

int RunModule(const std::vector<ModuleHandler>& handlers, int major, int minor, int flags, void (*body)())
{
    ResetFpu();
    SysInit(handlers);
    if (CheckVersion(major, minor, flags) == 0)
        return 0;
    body();
    CloseDown();
    return 0;
}

void ProgramBodyEntry() {}

void ModuleInit() {}

void CloseDown()
{
    std::vector<ModuleHandler> handlers;
    {
        ModuleState& s = moduleState();
        std::lock_guard lock(s.mutex);
        // Swapping the table out leaves it empty, so a second CloseDown runs no end handlers.
        handlers.swap(s.handlers);
    }
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->end)
            it->end(1);
    timers::Shutdown();
}

void OleModuleHook(int flag)
{
    ModuleState& s = moduleState();
    std::lock_guard lock(s.mutex);
    // A flag of 0, the argument start handlers get, sets it; the end argument 1 clears it.
    s.ole = flag == 0;
}

void LibraryFileManagers(int flag)
{
    ModuleState& s = moduleState();
    std::lock_guard lock(s.mutex);
    s.library = flag == 0;
}

void LibraryEditWindows(int) {}

void LibraryErrorWindow(int) {}

std::vector<void (*)(int)> StartedHandlers()
{
    ModuleState& s = moduleState();
    std::lock_guard lock(s.mutex);
    return s.started;
}

}  // namespace platform::rt
