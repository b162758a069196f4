/*
 * Keeps one process-wide map of browser records by id, with every function taking the same mutex.
 * Find and All return copies, so callers get a snapshot that later changes do not touch. Add hands
 * out ids counting up from 1.
 */
#include "platform/viewerkit/BrowserModel.h"

#include <map>
#include <mutex>

namespace platform::browsers {
namespace {

struct Model {
    std::mutex mutex;
    std::map<int, BrowserRecord> records;
    int next = 1;
};

Model& model()
{
    static Model m;
    return m;
}

}  // namespace

int Add(int thread, int window, int host, const Rect& rect)
{
    Model& m = model();
    std::lock_guard lock(m.mutex);
    BrowserRecord r;
    r.id = m.next++;
    r.thread = thread;
    r.window = window;
    r.host = host;
    r.rect = rect;
    m.records[r.id] = r;
    return r.id;
}

// change runs under the mutex, so it must not call any browsers function, or it deadlocks.
bool Update(int id, const std::function<void(BrowserRecord&)>& change)
{
    Model& m = model();
    std::lock_guard lock(m.mutex);
    auto it = m.records.find(id);
    // A dead record refuses changes, but Find and All still return it.
    if (it == m.records.end() || !it->second.alive)
        return false;
    change(it->second);
    return true;
}

std::optional<BrowserRecord> Find(int id)
{
    Model& m = model();
    std::lock_guard lock(m.mutex);
    auto it = m.records.find(id);
    if (it == m.records.end())
        return std::nullopt;
    return it->second;
}

std::vector<BrowserRecord> All()
{
    Model& m = model();
    std::lock_guard lock(m.mutex);
    std::vector<BrowserRecord> out;
    for (const auto& [id, r] : m.records)
        out.push_back(r);
    return out;
}

std::vector<int> LiveOf(int thread)
{
    Model& m = model();
    std::lock_guard lock(m.mutex);
    // Ids come out in ascending order, as the map keeps them.
    std::vector<int> out;
    for (const auto& [id, r] : m.records)
        if (r.alive && r.thread == thread)
            out.push_back(id);
    return out;
}

}  // namespace platform::browsers
