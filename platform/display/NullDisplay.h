#pragma once
// A display with no screen. The runtime's model runs in full behind it; it records
// what a user would have been shown, and answers the questions a user would have
// answered with the answers a test installs (by default: the default button).

#include "platform/display/DisplayPort.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace platform {

class NullDisplay : public DisplayPort {
public:
    using MessageAnswer = std::function<int(const MessageBoxRequest&)>;

    void WindowOpened(const WindowState& window) override;
    void WindowChanged(const WindowState& window) override;
    void ControlChanged(int window, const ControlState& control) override;
    void WindowClosed(int window) override;
    void StandardAction(int window, int action) override;
    int MessageBox(const MessageBoxRequest& request) override;
    void CancelPendingRequests() override;

    void SetMessageAnswer(MessageAnswer answer);

    // What was shown so far.
    std::vector<MessageBoxRequest> Messages() const;
    std::vector<std::pair<int, int>> StandardActions() const;  // window, action
    std::vector<int> OpenWindows() const;                        // ids, in opening order
    int OpenedCount() const;
    // Waits until `ready` holds (checked after every display call), at most `timeout`.
    bool WaitUntil(const std::function<bool()>& ready,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    void Clear();

private:
    void changed();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    MessageAnswer answer_;
    std::vector<MessageBoxRequest> messages_;
    std::vector<std::pair<int, int>> actions_;
    std::vector<int> open_;
    int opened_ = 0;
};

}  // namespace platform
