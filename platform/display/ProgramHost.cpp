#include "platform/display/ProgramHost.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtDisplay.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>

#include <atomic>

namespace platform {
namespace {

constexpr std::size_t kProgramStack = 8u << 20;

}  // namespace

int RunProgram(int argc, char** argv, std::function<int()> entry)
{
    QApplication app(argc, argv);
    // The program decides when it ends, not the last window that closes.
    app.setQuitOnLastWindowClosed(false);
    gui::Attach();
    int result = 0;
    {
        QtDisplay display;
        rt::SetDisplay(&display);
        std::atomic<int> code{0};
        const int thread = rt::StartThread(
            [&code, entry = std::move(entry)] {
                code = entry();
                // Threads the program left running end now, while the display still
                // answers them; then the event loop may stop.
                rt::EndOtherThreads();
                gui::Post([] { QCoreApplication::quit(); });
            },
            kProgramStack);
        if (thread != 0) {
            app.exec();
            rt::WaitForThreads(10000);  // the program thread has only its return left
        } else {
            qCritical("RunProgram: the program thread could not be started");
            code = 1;
        }
        rt::SetDisplay(nullptr);
        result = code;
    }
    gui::Detach();
    return result;
}

}  // namespace platform
