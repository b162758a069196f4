#include "platform/display/GuiBridge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QtGlobal>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform::gui {
namespace {

// The queue is shared by all threads; the notifier and the wake-up descriptor's
// reading side belong to the GUI thread.
struct Bridge {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    int wakeFd = -1;           // guarded by mutex: writers must not race a Detach
    QPointer<QSocketNotifier> notifier;  // GUI thread only
};

Bridge& bridge()
{
    static Bridge b;
    return b;
}

thread_local bool t_isGui = false;

void wake(int fd)
{
    const std::uint64_t one = 1;
    // EAGAIN only when the counter is saturated, which still means "awake".
    while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

// Runs what is queued now. Tasks posted while these run wait for the next wake-up,
// so a task that posts again cannot starve the rest of the event loop.
void serve()
{
    Bridge& b = bridge();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(b.mutex);
        if (b.wakeFd >= 0) {
            std::uint64_t count = 0;
            while (::read(b.wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
            }
        }
        batch.swap(b.tasks);
    }
    for (auto& task : batch) {
        if (!t_isGui)
            break;  // a task detached the bridge: drop the rest, as Detach promises
        task();
        task = nullptr;  // release what the task captured before the next one runs
    }
}

}  // namespace

void Attach()
{
    if (t_isGui)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        qFatal("gui::Attach: must be called on the QApplication's thread");
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0)
        qFatal("gui::Attach: eventfd failed (errno %d)", errno);
    Bridge& b = bridge();
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { serve(); });
    // The application going away takes the notifier with it: stop serving then.
    QObject::connect(app, &QObject::destroyed, notifier, [] { Detach(); });
    {
        std::lock_guard lock(b.mutex);
        b.wakeFd = fd;
        b.notifier = notifier;
        if (!b.tasks.empty())
            wake(fd);
    }
    t_isGui = true;
}

void Detach()
{
    if (!t_isGui)
        return;
    t_isGui = false;
    Bridge& b = bridge();
    std::deque<std::function<void()>> dropped;
    QPointer<QSocketNotifier> notifier;
    int fd = -1;
    {
        std::lock_guard lock(b.mutex);
        dropped.swap(b.tasks);
        fd = b.wakeFd;
        b.wakeFd = -1;
        notifier = b.notifier;
        b.notifier = nullptr;
    }
    if (notifier) {
        // Detach may run inside the notifier's own signal (a task detaching): let the
        // event loop delete it, or the application when it goes first.
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    if (fd >= 0)
        ::close(fd);
    // Destroying the dropped tasks outside the lock breaks their promises, which
    // releases every thread waiting in Call().
    dropped.clear();
}

bool IsAttached()
{
    Bridge& b = bridge();
    std::lock_guard lock(b.mutex);
    return b.wakeFd >= 0;
}

bool IsGuiThread()
{
    return t_isGui;
}

void AssertGuiThread(const char* where)
{
    if (!t_isGui)
        qFatal("%s: called off the GUI thread", where);
}

namespace detail {

bool Enqueue(std::function<void()> task)
{
    Bridge& b = bridge();
    std::unique_lock lock(b.mutex);
    if (b.wakeFd < 0) {
        lock.unlock();
        return false;  // `task` is destroyed here, outside the lock
    }
    const bool wasEmpty = b.tasks.empty();
    b.tasks.push_back(std::move(task));
    // One wake-up per batch is enough: serve() takes the whole queue.
    if (wasEmpty)
        wake(b.wakeFd);
    return true;
}

}  // namespace detail
}  // namespace platform::gui
