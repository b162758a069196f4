/*
 * Hands each command line first to a test observer, if one is set, and then to the shell's
 * RunCommand, returning its result.
 */
#include "platform/runtime/Run.h"

#include "platform/os/Shell.h"

#include <mutex>

namespace platform::rt {
namespace {

std::mutex g_mutex;
std::function<void(const std::string&)> g_observer;

}  // namespace

int Run(const std::string& commandLine)
{
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(g_mutex);
        // The observer is copied under the lock and called outside it, so replacing it during a
        // call cannot destroy the running copy.
        observer = g_observer;
    }
    if (observer)
        observer(commandLine);
    return RunCommand(commandLine);
}

void SetRunObserverForTest(std::function<void(const std::string& commandLine)> observer)
{
    std::lock_guard lock(g_mutex);
    g_observer = std::move(observer);
}

}  // namespace platform::rt
