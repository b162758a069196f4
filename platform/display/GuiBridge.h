#pragma once
// Requests from any thread to the GUI thread (the thread of the QApplication).
//
// Widgets, pixmaps and dialogs may only be touched on the GUI thread. Every other
// thread reaches them through this bridge: Post() hands over a task and returns at
// once; Call() hands over a task and waits for its result. Tasks run on the GUI
// thread in the order they were posted, from inside its event loop (or from
// QCoreApplication::processEvents while a test pumps events).
//
// The hand-off is a std::mutex-guarded queue; the GUI thread is woken through an
// eventfd watched by a QSocketNotifier. It deliberately avoids Qt's blocking queued
// connections: their futex-based locks are invisible to ThreadSanitizer, which then
// reports races on every hand-off, while a std::mutex and std::promise are seen.
//
// Rules for tasks: they must not block (no nested exec(), no waiting on a runtime
// thread); a request that needs the user shows its dialog with open() and answers a
// promise from the dialog's finished handler instead.

#include <functional>
#include <future>
#include <type_traits>
#include <utility>

namespace platform::gui {

// Starts serving requests on the calling thread, which must be the thread that owns
// the QCoreApplication (it exists already). Idempotent on that thread.
void Attach();
// Stops serving requests (GUI thread only). Tasks still queued are dropped, and so are
// later ones: a Call() waiting on a dropped task returns T{}.
void Detach();
bool IsAttached();

// True on the GUI thread while the bridge is attached.
bool IsGuiThread();
// Aborts with `where` in the message when not called on the GUI thread. Debian's Qt
// does not complain about widgets used on the wrong thread, so we check ourselves.
void AssertGuiThread(const char* where);

namespace detail {
// Queues a task; false when no GUI thread serves requests (the task is dropped).
bool Enqueue(std::function<void()> task);
}  // namespace detail

// Fire and forget: runs `task` on the GUI thread later, after every task posted
// before it. Also from the GUI thread itself (then it runs on a later turn of the
// loop). Returns false (and drops the task) when the bridge is not attached.
inline bool Post(std::function<void()> task)
{
    return detail::Enqueue(std::move(task));
}

// Runs `task` on the GUI thread and returns its result; on the GUI thread itself it
// runs inline. The caller blocks until the task has run, so the GUI thread must keep
// turning its loop meanwhile. Returns T{} when the bridge is not attached or drops
// the task; an exception thrown by the task is rethrown to the caller.
template <typename T>
T Call(std::function<T()> task)
{
    if (IsGuiThread())
        return task();
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> answer = promise->get_future();
    // Only the task owns the promise: a task dropped unrun breaks it, which wakes us.
    const bool queued = detail::Enqueue([promise = std::move(promise), task = std::move(task)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                task();
                promise->set_value();
            } else {
                promise->set_value(task());
            }
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    if (!queued)
        return T();
    try {
        return answer.get();
    } catch (const std::future_error&) {
        return T();  // the task was dropped unrun: the bridge was detached
    }
}

}  // namespace platform::gui
