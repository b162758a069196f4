#include "platform/display/ProgramHost.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtDisplay.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <atomic>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::size_t kProgramStack = 8u << 20;

// For start-up measurements (bench/startup.sh): with QUILLERY_EXIT_WHEN_SHOWN set, the
// first time a window of the program is exposed on the screen, every window of the
// program is closed as if the user had closed it, and the program ends normally.
class CloseWhenShown : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Expose && qobject_cast<QWindow*>(watched) &&
            static_cast<QWindow*>(watched)->isExposed()) {
            done_ = true;
            for (const WindowPtr& w : rt::Windows())
                rt::InputClose(w->Id());
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int RunProgram(int argc, char** argv, std::function<int()> entry, const ScreenPorts& ports)
{
    QApplication app(argc, argv);
    // The program decides when it ends, not the last window that closes.
    app.setQuitOnLastWindowClosed(false);
    CloseWhenShown closeWhenShown;
    if (std::getenv("QUILLERY_EXIT_WHEN_SHOWN"))
        app.installEventFilter(&closeWhenShown);
    gui::Attach();
    int result = 0;
    {
        QtDisplay display(ports);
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
