/*
 * Starts, adopts, counts, joins and ends runtime threads through the shared state's thread map.
 * StartThread adds a record before creating the pthread; threadMain runs the body and flags the
 * record finished; ReapThreads joins finished records and drops them. EndOtherThreads marks the
 * state closing, then keeps asking other threads' windows to close and firing cancel hooks until
 * no other started thread is unfinished.
 */
#include "platform/runtime/Threads.h"

#include "platform/os/ThreadStart.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeState.h"
#include "platform/runtime/ThreadWindow.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <limits.h>
#include <unistd.h>

namespace platform::rt {

using detail::State;
using detail::ThreadRecord;
using detail::state;

namespace {

// Null until Self adopts the thread or threadMain sets it; a shared pointer, so the record
// outlives its map entry while the thread still runs.
thread_local std::shared_ptr<ThreadRecord> t_self;

// Removes an adopted thread's record when that thread ends.
struct AdoptedGuard {
    // Only adopted records are removed here; a started thread's record stays in the map for
    // ReapThreads, which must still join it.
    ~AdoptedGuard()
    {
        if (t_self && t_self->adopted) {
            State& s = state();
            std::lock_guard lock(s.mutex);
            s.threads.erase(t_self->number);
        }
    }
};
thread_local AdoptedGuard t_adoptedGuard;

void* threadMain(void* arg)
{
    auto* holder = static_cast<std::shared_ptr<ThreadRecord>*>(arg);
    t_self = *holder;
    delete holder;
    std::function<void()> body = std::move(t_self->body);
    body();
    // The body and its captures are released before finished is set, so a reaper never sees a
    // finished thread whose captures still live.
    body = nullptr;
    t_self->finished = true;
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.changed.notify_all();
    }
    t_self.reset();
    return nullptr;
}

std::size_t pageRound(std::size_t n)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages; with 4096-byte pages, 25,000 becomes 28,672.
    return (n + page - 1) / page * page;
}

void joinRecord(const std::shared_ptr<ThreadRecord>& rec)
{
    pthread_join(rec->handle, nullptr);
}

}  // namespace

ThreadRecord& detail::Self()
{
    if (!t_self) {
        auto rec = std::make_shared<ThreadRecord>();
        rec->adopted = true;
        State& s = state();
        {
            std::lock_guard lock(s.mutex);
            rec->number = s.nextThread++;
            s.threads[rec->number] = rec;
        }
        // The guard's address is taken below, which uses it on this thread, so its destructor runs
        // at thread exit and removes the adopted record.
        t_self = rec;
        (void)&t_adoptedGuard;
    }
    return *t_self;
}

int detail::Opener()
{
    return t_self ? t_self->opener : 0;
}

void SetProcedures(const ProcedureTable& table)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.procedures = table;
}

std::size_t StackFloor()
{
#if defined(QUILLERY_SANITIZED)
    // Sanitizer builds: redzones and instrumentation make frames several times larger.
    return 1u << 20;
#else
    // The system's minimum; procedure threads never draw or decode (the display and
    // the audio threads do), so a requested 25,000 bytes is honoured as asked.
    return static_cast<std::size_t>(PTHREAD_STACK_MIN);
#endif
}

int StartThread(std::function<void()> body, std::size_t stackSize, int* error)
{
    State& s = state();
    auto rec = std::make_shared<ThreadRecord>();
    rec->body = std::move(body);
    // Read on the calling thread before the new one exists, because OwnerWindow looks at the
    // caller's own windows.
    rec->opener = OwnerWindow();
    {
        std::lock_guard lock(s.mutex);
        rec->number = s.nextThread++;
        // The record is in the map before the thread runs, so a thread that finishes at once is
        // still found and joined.
        s.threads[rec->number] = rec;
    }
    std::size_t size = pageRound(std::max(stackSize, StackFloor()));
    // Only EINVAL retries, each time with double the stack: eight attempts from 28,672 bytes end
    // at 3,670,016. Any other code stops at once, and error keeps the last code.
    for (int attempt = 0; attempt < 8; ++attempt, size *= 2) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, size);
        auto* holder = new std::shared_ptr<ThreadRecord>(rec);
        const int rc = CreateThread(&rec->handle, &attr, threadMain, holder);
        pthread_attr_destroy(&attr);
        if (rc == 0)
            return rec->number;
        delete holder;
        if (error)
            *error = rc;
        // EINVAL: the system needs more room (its static TLS lives in the stack).
        if (rc != EINVAL)
            break;
    }
    // No thread started, so the record leaves the map; 0 reports the failure, and it is never a
    // thread number because numbering starts at 1.
    std::lock_guard lock(s.mutex);
    s.threads.erase(rec->number);
    return 0;
}

int Start(const std::string& procedure, std::size_t stackSize)
{
    Procedure proc = nullptr;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        // While closing, or for a procedure name with no entry or a null entry, nothing starts and
        // 0 is returned.
        if (s.closing)
            return 0;
        auto it = s.procedures.find(procedure);
        if (it == s.procedures.end() || !it->second)
            return 0;
        proc = it->second;
    }
    ReapThreads();
    int error = 0;
    const int number = StartThread(std::move(proc), stackSize, &error);
    // The caller goes on without it, as it goes on without a procedure it has not got;
    // the user is told which procedure did not open, and why.
    if (number == 0)
        SayThreadNotStarted("procedure " + procedure, error);
    return number;
}

int ThreadNumber()
{
    return t_self ? t_self->number : 0;
}

int ReapThreads()
{
    State& s = state();
    std::vector<std::shared_ptr<ThreadRecord>> done;
    int running = 0;
    {
        std::lock_guard lock(s.mutex);
        for (auto it = s.threads.begin(); it != s.threads.end();) {
            const auto& rec = it->second;
            // Adopted threads are never joined here; each finished started thread is marked joined
            // under the lock, so it is joined once.
            if (!rec->adopted && rec->finished && !rec->joined) {
                rec->joined = true;
                done.push_back(rec);
                it = s.threads.erase(it);
                continue;
            }
            // The caller is left out of the count, so a runtime thread that waits for the others
            // does not wait for itself.
            if (!rec->adopted && (!t_self || rec.get() != t_self.get()))
                ++running;
            ++it;
        }
    }
    for (auto& rec : done)
        joinRecord(rec);
    return running;
}

bool WaitForThreads(int timeoutMs)
{
    State& s = state();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (ReapThreads() == 0)
            return true;
        std::unique_lock lock(s.mutex);
        // Any wake, spurious or not, leads to another reap; at the deadline, one last reap decides
        // the result.
        if (s.changed.wait_until(lock, deadline) == std::cv_status::timeout) {
            lock.unlock();
            return ReapThreads() == 0;
        }
    }
}

void EndOtherThreads()
{
    State& s = state();
    const int me = ThreadNumber();
    {
        std::lock_guard lock(s.mutex);
        // From here on, Start refuses procedures, and the closer's number marks whose threads are
        // being ended.
        s.closing = true;
        s.closer = me;
    }
    // Each pass repeats the close requests, so windows opened since the last pass are reached too.
    // The loop ends only when no other started thread is unfinished, checked on a state change or
    // every 50 ms.
    for (;;) {
        // Ask every window of every other thread to close, and answer what they wait for.
        std::vector<WindowPtr> others;
        bool anyRunning = false;
        {
            std::lock_guard lock(s.mutex);
            for (auto& [id, weak] : s.windows)
                if (WindowPtr w = weak.lock(); w && w->Owner() != me)
                    others.push_back(w);
            for (auto& [n, rec] : s.threads)
                if (!rec->adopted && n != me && !rec->finished)
                    anyRunning = true;
        }
        for (const WindowPtr& w : others)
            w->PostClose();
        Display().CancelPendingRequests();
        std::vector<std::function<void()>> hooks;
        {
            std::lock_guard lock(s.mutex);
            for (const auto& [token, hook] : s.cancelHooks)
                hooks.push_back(hook);
        }
        // The hooks are copied and run outside the lock, so a hook may call RemoveCancelHook
        // without deadlocking.
        for (const auto& hook : hooks)
            hook();
        if (!anyRunning)
            break;
        std::unique_lock lock(s.mutex);
        s.changed.wait_for(lock, std::chrono::milliseconds(50));
    }
    ReapThreads();
}

bool ClosingDown()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.closing;
}

int AddCancelHook(std::function<void()> hook)
{
    State& s = state();
    bool closing = false;
    int token = 0;
    {
        std::lock_guard lock(s.mutex);
        token = s.nextHook++;
        s.cancelHooks[token] = hook;
        closing = s.closing;
    }
    // A hook added while closing runs at once, outside the lock, because the close-down passes may
    // already be over.
    if (closing)
        hook();
    return token;
}

void RemoveCancelHook(int token)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.cancelHooks.erase(token);
}

void ResetClosingDown()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.closing = false;
    s.closer = 0;
}

}  // namespace platform::rt
