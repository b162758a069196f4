// The collection menu as the vorlane program runs it (the same program host, entry
// and screen ports), with a driver that does what a user would:
//   driven_menu <field>...
// once the menu window is open, presses each book button named by its field number
// (18 Ardwen, 20 Bellmoor, 21 Cindral, 22 Dovecrest), in order, and then closes the
// window, which ends the program. The close comes after the presses in the window's
// own queue, so every press has been handled when the program ends.

#include "menu/MainWindow.h"
#include "menu/MenuProgram.h"
#include "platform/display/ProgramHost.h"
#include "platform/os/StandardStreams.h"
#include "platform/runtime/Runtime.h"
#include "platform/viewerkit/QtBrowserPort.h"
#include "programs/WaitFor.h"
#include "support/SanitizerNotes.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

std::atomic<bool> g_ended{false};

void drive(const std::vector<int>& fields)
{
    WindowPtr menuWindow;
    const bool open = driver::WaitFor(
        [&] {
            for (const WindowPtr& w : rt::Windows())
                if (w->IsOpen() && w->Layout().label == menu::MainLayout().label)
                    menuWindow = w;
            return menuWindow != nullptr;
        },
        g_ended);
    if (!open)
        return;
    for (const int field : fields)
        rt::InputAccepted(menuWindow->Id(), field);
    rt::InputClose(menuWindow->Id());
}

}  // namespace

int main(int argc, char** argv)
{
    SettleStandardStreams();
    std::vector<int> fields;
    for (int i = 1; i < argc; ++i)
        fields.push_back(std::atoi(argv[i]));
    return RunProgram(argc, argv, [&fields] {
        // Started from the program thread, so it has the program's signal mask.
        std::thread driver(drive, fields);
        const int code = menu::MenuEntry();
        g_ended = true;
        driver.join();
        return code;
    }, BrowserScreenPorts());
}
