#include "platform/display/ProgramHost.h"

#include "platform/display/DisplayCheck.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/QtDisplay.h"
#include "platform/display/SystemTitle.h"
#include "platform/display/WindowRehearsal.h"
#include "platform/os/SysParams.h"
#include "platform/os/TerminationSignals.h"
#include "platform/os/ThreadStart.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImageReader>
#include <QPlatformSurfaceEvent>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <optional>
#include <utility>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::size_t kProgramStack = 8u << 20;
// How long an end asked for by a signal may take before the process is ended at once.
// An orderly end takes well under a second; a session that logs out waits some
// seconds more before it kills what is left.
constexpr std::chrono::seconds kEndGrace{3};

// What the user does to end the program: close its windows. The program's main
// window closing ends the other threads and the program in its own order.
void closeEveryWindow()
{
    for (const WindowPtr& w : rt::Windows())
        rt::InputClose(w->Id());
    // A thread waiting for the user's answer (a message box) gets its cancel answer,
    // so that it can see its window's close.
    rt::Display().CancelPendingRequests();
}

// What every first window needs before it can be drawn, whatever the program: the
// font database with the program's font (the desktop's font configuration is read
// then, the longest step of a first window) and the picture readers. The GUI thread
// readies them while the program thread is on its way to its first window, time it
// would otherwise spend waiting for that window's first request.
void readyWhatEveryWindowNeeds()
{
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Exit"));
    QImageReader::supportedImageFormats();
}

// Whether `event` puts a window of the program on the screen: the moment that the
// start-up measurement and the warm-up below both wait for.
bool showsWindow(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Expose)
        return false;
    auto* window = qobject_cast<QWindow*>(watched);
    return window && window->isExposed();
}

// For start-up measurements (bench/startup.sh): with QUILLERY_EXIT_WHEN_SHOWN set, the
// first time a window of the program is exposed on the screen, the program says
// "shown" on its own line on standard output (the moment a measurement stops its
// clock), every window of the program is closed as if the user had closed it, and the
// program ends normally.
class CloseWhenShown : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && showsWindow(watched, event)) {
            done_ = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            closeEveryWindow();
        }
        return false;
    }

private:
    bool done_ = false;
};

// Every window of the program names the program's desktop entry as soon as the
// window system knows it, before it is shown: the frame, the pages, the dialogs.
class NameDesktopEntryWhenMade : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            NameDesktopEntry(qobject_cast<QWindow*>(watched));
        return false;
    }
};

// Starts the warm-up a moment after the first window of the program has been
// exposed: the event loop has done what was waiting by then, a program that ends as
// soon as it shows (the start-up benchmark) has ended, and nobody has had the time
// to open a page yet.
constexpr std::chrono::milliseconds kWarmUpAfter{250};

class WarmUpWhenShown : public QObject {
public:
    explicit WarmUpWhenShown(WarmUp warmUp) : warmUp_(std::move(warmUp)) {}
    ~WarmUpWhenShown() override { Stop(); }

    // A rehearsal still under way when the program has ended goes with the program.
    // Its window is a widget: it must go while the GUI thread is still known as such,
    // before the display is detached, not whenever this object or the application does.
    void Stop()
    {
        if (stopRehearsal_)
            std::exchange(stopRehearsal_, {})();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!started_ && showsWindow(watched, event)) {
            started_ = true;
            QTimer::singleShot(kWarmUpAfter, this, [this] { start(); });
        }
        return false;
    }

private:
    void start()
    {
        if (rt::ClosingDown())
            return;
        if (warmUp_.startInBackground)
            warmUp_.startInBackground();
        if (!warmUp_.windows.empty())
            stopRehearsal_ = RehearseWindows(std::move(warmUp_.windows), [] { return !rt::ClosingDown(); });
    }

    WarmUp warmUp_;
    bool started_ = false;
    std::function<void()> stopRehearsal_;
};

// The end a termination signal asks for (on the GUI thread). Windows keep opening
// while a program ends (a print chain goes on to its next sheet; a frame may still be
// on its way up), so the closing is repeated until the program has ended.
class EndOnRequest {
public:
    EndOnRequest()
    {
        repeat_.setInterval(100);
        QObject::connect(&repeat_, &QTimer::timeout, [] { closeEveryWindow(); });
    }
    void Start()
    {
        if (repeat_.isActive())
            return;
        closeEveryWindow();
        repeat_.start();
    }

private:
    QTimer repeat_;
};

}  // namespace

void SetDesktopEntry(const std::string& id)
{
    QGuiApplication::setDesktopFileName(QString::fromStdString(id));
}

int RunProgram(int argc, char** argv, std::function<int()> entry, const ScreenPorts& ports, WarmUp warmUp)
{
    // Before Qt starts its threads: they all inherit the mask.
    TerminationSignals::Block();
    // Qt would abort when it finds no display to show windows on: the watch says what
    // is missing and ends the process instead.
    std::optional<PlatformStartWatch> platformStart(std::in_place, argc, argv);
    QApplication app(argc, argv);
    platformStart.reset();
    // The program decides when it ends, not the last window that closes.
    app.setQuitOnLastWindowClosed(false);
    CloseWhenShown closeWhenShown;
    if (std::getenv("QUILLERY_EXIT_WHEN_SHOWN"))
        app.installEventFilter(&closeWhenShown);
    NameDesktopEntryWhenMade nameDesktopEntry;
    app.installEventFilter(&nameDesktopEntry);
    WarmUpWhenShown warmUpWhenShown(std::move(warmUp));
    app.installEventFilter(&warmUpWhenShown);
    gui::Attach();
    int result = 0;
    {
        QtDisplay display(ports);
        rt::SetDisplay(&display);
        EndOnRequest endOnRequest;
        TerminationSignals endSignals(
            [&endOnRequest] { gui::Post([&endOnRequest] { endOnRequest.Start(); }); },
            [] { RestoreDragSettingLeftOff(); }, kEndGrace);
        std::atomic<int> code{0};
        int error = 0;
        const int thread = rt::StartThread(
            [&code, entry = std::move(entry)] {
                code = entry();
                // Threads the program left running end now, while the display still
                // answers them; then the event loop may stop.
                rt::EndOtherThreads();
                gui::Post([] { QCoreApplication::quit(); });
            },
            kProgramStack, &error);
        if (thread != 0) {
            readyWhatEveryWindowNeeds();
            app.exec();
            rt::WaitForThreads(10000);  // the program thread has only its return left
        } else {
            // Nothing has been set up yet: the program ends as it ends without a display.
            SayThreadNotStarted("the program", error);
            code = 1;
        }
        rt::SetDisplay(nullptr);
        result = code;
    }
    warmUpWhenShown.Stop();
    gui::Detach();
    return result;
}

}  // namespace platform
