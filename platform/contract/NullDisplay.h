#pragma once
// A display with no screen. The runtime's model runs in full behind it; it records
// what a user would have been shown, and answers the questions a user would have
// answered with the answers a test installs (DisplayPort.h says what it answers
// otherwise). Its ports are null ones of its own, each of which a test may replace
// with a port object of its choice (the reports' real printer, for instance).

#include "platform/contract/DisplayPort.h"
#include "platform/contract/NullBrowser.h"
#include "platform/contract/NullPreview.h"
#include "platform/contract/NullPrinter.h"

#include <atomic>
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
    // What the user picks: a full path, or nullopt for a cancel.
    using FileDialogAnswer = std::function<std::optional<std::string>(const FileDialogRequest&)>;

    void WindowOpened(const WindowState& window) override;
    void WindowChanged(const WindowState& window) override;
    void ControlChanged(int window, const ControlState& control) override;
    void FocusChanged(int window, int field) override;
    void WindowClosed(int window) override;
    void CursorChanged(const std::string& name) override;
    void StandardAction(int window, int action) override;
    int MessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    void CancelPendingRequests() override;
    PreviewPort& Previews() override;
    PrinterPort& Printer() override;
    BrowserPort& Browsers() override;

    // The answers a test installs; they run on the asking thread. Empty: the defaults.
    void SetMessageAnswer(MessageAnswer answer);
    void SetFileDialogAnswer(FileDialogAnswer answer);

    // Its own null ports, to install answers into and read what they were asked.
    NullPreview& OwnPreviews() { return previews_; }
    NullPrinter& OwnPrinter() { return printer_; }
    // Puts `port` in place of its own null port (nullptr: its own again). The port
    // must outlive its use.
    void UsePreviews(PreviewPort* port) { previewPort_ = port; }
    void UsePrinter(PrinterPort* port) { printerPort_ = port; }
    void UseBrowsers(BrowserPort* port) { browserPort_ = port; }

    // What was shown so far.
    std::vector<MessageBoxRequest> Messages() const;
    std::vector<std::pair<int, int>> StandardActions() const;  // window, action
    std::vector<int> OpenWindows() const;                        // ids, in opening order
    std::vector<std::string> Cursors() const;                    // cursor names, in order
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
    FileDialogAnswer fileAnswer_;
    NullPreview previews_;
    NullPrinter printer_;
    NullBrowser browsers_;
    std::atomic<PreviewPort*> previewPort_{nullptr};
    std::atomic<PrinterPort*> printerPort_{nullptr};
    std::atomic<BrowserPort*> browserPort_{nullptr};
    std::vector<MessageBoxRequest> messages_;
    std::vector<std::pair<int, int>> actions_;
    std::vector<int> open_;
    std::vector<std::string> cursors_;
    int opened_ = 0;
};

}  // namespace platform
