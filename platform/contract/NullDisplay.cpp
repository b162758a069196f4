/*
 * Records what a screenless display was shown, under one mutex, and answers questions at once from
 * callbacks a test installed or from the contract's defaults. Every display call ends with
 * changed(), which wakes WaitUntil so a test can block until, say, a window opens.
 */
#include "platform/contract/NullDisplay.h"

#include <algorithm>

namespace platform {

void NullDisplay::changed()
{
    changed_.notify_all();
}

void NullDisplay::WindowOpened(const WindowState& window)
{
    {
        std::lock_guard lock(mutex_);
        // OpenWindows keeps the opening order, and opened_ counts every opening, so the count does
        // not drop when WindowClosed removes the id.
        open_.push_back(window.id);
        ++opened_;
    }
    changed();
}

void NullDisplay::WindowChanged(const WindowState&)
{
    changed();
}

void NullDisplay::ControlChanged(int, const ControlState&)
{
    changed();
}

void NullDisplay::FocusChanged(int, int)
{
    changed();
}

void NullDisplay::WindowClosed(int window)
{
    {
        std::lock_guard lock(mutex_);
        std::erase(open_, window);
    }
    changed();
}

void NullDisplay::CursorChanged(const std::string& name)
{
    {
        std::lock_guard lock(mutex_);
        cursors_.push_back(name);
    }
    changed();
}

void NullDisplay::StandardAction(int window, int action)
{
    {
        std::lock_guard lock(mutex_);
        actions_.emplace_back(window, action);
    }
    changed();
}

int NullDisplay::MessageBox(const MessageBoxRequest& request)
{
    MessageAnswer answer;
    {
        std::lock_guard lock(mutex_);
        messages_.push_back(request);
        // The answer is copied under the lock and called after the lock is released, so the
        // callback may call back into the display without blocking on mutex_.
        answer = answer_;
    }
    changed();
    return answer ? answer(request) : request.defaultButton;
}

std::optional<std::string> NullDisplay::ChooseFile(const FileDialogRequest& request)
{
    FileDialogAnswer answer;
    {
        std::lock_guard lock(mutex_);
        answer = fileAnswer_;
    }
    return answer ? answer(request) : std::nullopt;
}

void NullDisplay::CancelPendingRequests()
{
    // Nothing waits here: every question is answered at once.
}

PreviewPort& NullDisplay::Previews()
{
    PreviewPort* port = previewPort_;
    return port ? *port : previews_;
}

PrinterPort& NullDisplay::Printer()
{
    PrinterPort* port = printerPort_;
    return port ? *port : printer_;
}

BrowserPort& NullDisplay::Browsers()
{
    // The atomic is read once, so a concurrent UseBrowsers cannot change the port between the null
    // test and the return.
    BrowserPort* port = browserPort_;
    return port ? *port : browsers_;
}

void NullDisplay::SetMessageAnswer(MessageAnswer answer)
{
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

void NullDisplay::SetFileDialogAnswer(FileDialogAnswer answer)
{
    std::lock_guard lock(mutex_);
    fileAnswer_ = std::move(answer);
}

std::vector<MessageBoxRequest> NullDisplay::Messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<std::pair<int, int>> NullDisplay::StandardActions() const
{
    std::lock_guard lock(mutex_);
    return actions_;
}

std::vector<int> NullDisplay::OpenWindows() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

std::vector<std::string> NullDisplay::Cursors() const
{
    std::lock_guard lock(mutex_);
    return cursors_;
}

int NullDisplay::OpenedCount() const
{
    std::lock_guard lock(mutex_);
    return opened_;
}

bool NullDisplay::WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        // ready runs unlocked, so it may call Messages() or the other accessors that take mutex_.
        lock.unlock();
        if (ready())
            return true;
        // Each wait ends at a notification, after 20 ms, or at the deadline. With a 50 ms timeout
        // and no display calls, ready runs at once and then after about 20, 40 and 50 ms.
        lock.lock();
        // Re-check at least every 20 ms: some conditions change without a display call.
        if (changed_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                             std::chrono::milliseconds(20))) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline) {
            // Past the deadline, ready is asked once more, so a condition met at the last moment
            // still counts.
            lock.unlock();
            return ready();
        }
    }
}

DisplayPort& ScreenlessDisplay()
{
    static NullDisplay display;
    return display;
}

// Cursors and installed answers survive this; only messages, actions, open windows and the count
// are reset.
void NullDisplay::Clear()
{
    std::lock_guard lock(mutex_);
    messages_.clear();
    actions_.clear();
    open_.clear();
    opened_ = 0;
}

}  // namespace platform
