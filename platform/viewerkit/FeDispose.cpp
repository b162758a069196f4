/*
 * Keeps one process-wide map, guarded by a single mutex, from runtime thread number to the
 * function that releases that thread's host support. The objectq calls edit or query the map, and
 * FEDISPOSE empties it and runs what it held. A counter records each FEDISPOSE call.
 */
#include "platform/viewerkit/FeDispose.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct HostList {
    std::mutex mutex;
    std::map<int, std::function<void()>> entries;  // by runtime thread number
};

HostList& hosts()
{
    // Built on first use, so the list exists even when FEDISPOSE runs before any Add.
    static HostList list;
    return list;
}

std::atomic<std::size_t> g_disposeCalls{0};

}  // namespace

namespace objectq {

bool Add(int thread, std::function<void()> release)
{
    HostList& list = hosts();
    std::lock_guard lock(list.mutex);
    // emplace leaves an existing entry, and its release, untouched.
    return list.entries.emplace(thread, std::move(release)).second;
}

bool Remove(int thread)
{
    HostList& list = hosts();
    std::lock_guard lock(list.mutex);
    return list.entries.erase(thread) != 0;
}

bool Contains(int thread)
{
    HostList& list = hosts();
    std::lock_guard lock(list.mutex);
    return list.entries.count(thread) != 0;
}

std::size_t Count()
{
    HostList& list = hosts();
    std::lock_guard lock(list.mutex);
    return list.entries.size();
}

}  // namespace objectq

void FEDISPOSE()
{
    ++g_disposeCalls;
    std::map<int, std::function<void()>> taken;
    {
        HostList& list = hosts();
        std::lock_guard lock(list.mutex);
        taken.swap(list.entries);
    }
    for (auto& [thread, release] : taken)
        if (release)
            release();
}

std::size_t FeDisposeCallCount()
{
    return g_disposeCalls.load();
}

}  // namespace platform
