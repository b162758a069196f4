#pragma once
// Runs a whole program in the test process on the null display: a fresh temporary
// current folder and XDG configuration folder, the program body on a runtime thread,
// and ways to wait for windows, press controls and close them as a user would.

#include "platform/contract/NullDisplay.h"
#include "platform/runtime/Runtime.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

// The drag flag as the system reports it now (-1 when it cannot be read).
int DragNow();

class ProgramHarness {
public:
    ProgramHarness();
    ~ProgramHarness();

    platform::NullDisplay& Display() { return display_; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path ConfigHome() const { return folder_ / "config"; }
    // The user's settings folder for this run: the drag setting and the INI files.
    std::filesystem::path SettingsFolder() const { return ConfigHome() / "quillery"; }
    std::filesystem::path DragFile() const { return SettingsFolder() / "desktop.ini"; }

    // Starts `entry` on the program thread; its result becomes ExitCode().
    void Run(std::function<int()> entry);
    bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    bool Exited() const { return exited_; }
    int ExitCode() const { return exitCode_; }

    // The first open window prepared from `label` (nullptr when none within the timeout).
    platform::WindowPtr WaitForWindow(const std::string& label,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Open windows prepared from `label`.
    std::vector<platform::WindowPtr> OpenWindows(const std::string& label) const;
    bool WaitForCount(const std::string& label, std::size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool WaitUntil(const std::function<bool()>& ready,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // A user's press of a control, and a user's close of a window.
    void Press(const platform::WindowPtr& window, int field);
    void Close(const platform::WindowPtr& window);

private:
    platform::NullDisplay display_;
    std::filesystem::path folder_;
    std::filesystem::path previousFolder_;
    std::string previousConfig_;
    bool hadConfig_ = false;
    std::atomic<bool> exited_{false};
    std::atomic<int> exitCode_{-1};
};

}  // namespace testing_support
