/*
 * Runs a program body in the test process, isolated in a fresh temporary current folder with its
 * own XDG_CONFIG_HOME; the destructor puts the folder and the variable back and deletes the
 * temporary tree. Run starts the body on a runtime thread and records its exit code. Every wait
 * goes through the null display's WaitUntil. A window counts as open only when it is open in the
 * runtime's model and also listed by the display.
 */
#include "support/ProgramHarness.h"

#include "platform/os/SysParams.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace testing_support {

using namespace platform;

int DragNow()
{
    // Starts at -1, so a call that leaves it unwritten reports -1.
    std::int32_t v = -1;
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &v, 0);
    return v;
}

ProgramHarness::ProgramHarness()
{
    std::random_device rd;
    // Two random draws in the name keep separate runs from sharing a folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("quillery-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(folder_ / "config");
    // Saved before the change, so the destructor can return to it.
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    // Whether the variable existed decides between restoring it and unsetting it at the end.
    if (const char* c = std::getenv("XDG_CONFIG_HOME")) {
        hadConfig_ = true;
        previousConfig_ = c;
    }
    setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
    // A drag setting an earlier run could not save would hide this run's profile.
    ResetSystemParametersForTest();
    rt::SetDisplay(&display_);
    rt::ResetClosingDown();
    rt::SetRuntimeVersion(rt::kRuntimeVersion);
}

ProgramHarness::~ProgramHarness()
{
    if (!exited_) {
        // A failed test may leave the program running: end its windows so it can finish.
        for (const WindowPtr& w : rt::Windows())
            w->PostClose();
        WaitForExit(std::chrono::seconds(10));
    }
    // The runtime threads finish before the display is detached, so none reaches it afterwards.
    rt::WaitForThreads(10000);
    rt::SetDisplay(nullptr);
    std::filesystem::current_path(previousFolder_);
    if (hadConfig_)
        setenv("XDG_CONFIG_HOME", previousConfig_.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ec);
}

void ProgramHarness::Run(std::function<int()> entry)
{
    rt::StartThread(
        [this, entry = std::move(entry)] {
            // exitCode_ is stored before exited_, so a reader that sees exited_ true also reads
            // the final code.
            exitCode_ = entry();
            exited_ = true;
        },
        8u << 20);
}

bool ProgramHarness::WaitForExit(std::chrono::milliseconds timeout)
{
    return display_.WaitUntil([this] { return exited_.load(); }, timeout);
}

std::vector<WindowPtr> ProgramHarness::OpenWindows(const std::string& label) const
{
    // Open in the model and shown by the display: what a user would see.
    const std::vector<int> shown = display_.OpenWindows();
    std::vector<WindowPtr> out;
    for (const WindowPtr& w : rt::Windows())
        if (w->Layout().label == label && w->IsOpen() &&
            std::find(shown.begin(), shown.end(), w->Id()) != shown.end())
            out.push_back(w);
    return out;
}

WindowPtr ProgramHarness::WaitForWindow(const std::string& label, std::chrono::milliseconds timeout)
{
    WindowPtr found;
    // The result is ignored: on timeout `found` stays nullptr.
    display_.WaitUntil(
        [&] {
            auto open = OpenWindows(label);
            if (!open.empty())
                found = open.front();
            return found != nullptr;
        },
        timeout);
    return found;
}

bool ProgramHarness::WaitForCount(const std::string& label, std::size_t count, std::chrono::milliseconds timeout)
{
    // The count must match exactly, so both too few and too many windows keep it waiting.
    return display_.WaitUntil([&] { return OpenWindows(label).size() == count; }, timeout);
}

bool ProgramHarness::WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout)
{
    return display_.WaitUntil(ready, timeout);
}

void ProgramHarness::Press(const WindowPtr& window, int field)
{
    rt::InputAccepted(window->Id(), field);
}

void ProgramHarness::Close(const WindowPtr& window)
{
    rt::InputClose(window->Id());
}

}  // namespace testing_support
