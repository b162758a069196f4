// Book A as the ardwenbk program runs it (the same program host and entry), with a
// driver that does what a user would before a test ends the process from outside:
//   driven_book [page] [try-pageN] [song-ended] [print] [lose-display]
//     page          presses the toolbar's "1" and waits for the page and its song
//     try-pageN     presses the toolbar's "N" (1 to 4) and waits until the page has
//                   tried to play its song, whether it is there or not
//     song-ended    waits until the song has played to its end
//     print         presses the print button and waits for the first preview
//     pictures      reads every picture the book's tables name, as the display reads
//                   them, and writes "pictures: <read> read, <missing> missing" to
//                   standard output (each missing one named on standard error)
//     lose-display  then ends as Qt ends when the X server goes away: exit(1)
//   driven_book stuck
//     switches dragging off and never ends by itself (an end that hangs)
// With DRIVEN_HOLD_SAVE=<fifo> in its environment, the first flush of the drag
// setting's profile waits until a writer has opened and closed that FIFO: a disk that
// takes as long to flush as the test wants.
// When the steps are done it writes "ready" on its own line to standard output.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/PictureFile.h"
#include "platform/display/ProgramHost.h"
#include "platform/display/QtDisplay.h"
#include "platform/os/Mci.h"
#include "platform/os/ProgramModule.h"
#include "platform/os/StandardStreams.h"
#include "platform/os/SysParams.h"
#include "platform/reports/PreviewWindow.h"
#include "platform/reports/PrintModule.h"
#include "platform/reports/ReportScreenPorts.h"
#include "platform/runtime/Runtime.h"
#include "programs/WaitFor.h"
#include "support/BookPictures.h"
#include "support/SanitizerNotes.h"

#include <QApplication>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

std::atomic<bool> g_ended{false};

bool waitFor(const std::function<bool()>& condition)
{
    return driver::WaitFor(condition, g_ended);
}

// The open window of `kind`/`label` that the display shows (nullptr: none yet).
WindowPtr shownWindow(const std::function<bool(const WindowPtr&)>& which)
{
    for (const WindowPtr& w : rt::Windows()) {
        if (!w->IsOpen() || !which(w))
            continue;
        const bool shown = gui::Call<bool>([id = w->Id()] {
            auto* display = dynamic_cast<QtDisplay*>(&rt::Display());
            QWidget* widget = display ? display->WindowWidget(id) : nullptr;
            return widget && widget->isVisible();
        });
        if (shown)
            return w;
    }
    return nullptr;
}

// The "play Mp3" commands sent so far: all of them, or those that played.
std::size_t plays(bool playedOnly)
{
    const auto log = mci::SentCommandLog();
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [playedOnly](const mci::SentCommand& c) {
        return c.command == "play Mp3" && (!playedOnly || c.result == mci::kOk);
    }));
}

bool played(std::size_t count)
{
    return plays(true) >= count;
}

bool previewShown()
{
    return gui::Call<bool>([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PreviewWindow*>(w) && w->isVisible())
                return true;
        return false;
    });
}

void drive(const std::vector<std::string>& steps)
{
    WindowPtr frame;
    if (!waitFor([&] { return (frame = shownWindow([](const WindowPtr& w) {
                                   return w->Layout().kind == WindowKind::AppFrame;
                               })) != nullptr; }))
        return;
    std::size_t pages = 0;
    for (const std::string& step : steps) {
        if (step == "page") {
            rt::InputAccepted(frame->Id(), -10);
            ++pages;
            if (!waitFor([&] { return played(pages); }))
                return;
        } else if (step.size() == 9 && step.rfind("try-page", 0) == 0 && step[8] >= '1' && step[8] <= '4') {
            const std::size_t before = plays(false);
            rt::InputAccepted(frame->Id(), -9 - (step[8] - '0'));
            if (!waitFor([&] { return plays(false) > before; }))
                return;
        } else if (step == "song-ended") {
            if (!waitFor([] {
                    std::string mode;
                    mci::SendString("status Mp3 mode", &mode);
                    return mode == "stopped";
                }))
                return;
        } else if (step == "print") {
            rt::InputAccepted(frame->Id(), -14);
            if (!waitFor(previewShown))
                return;
        } else if (step == "pictures") {
            gui::Call<bool>([] {
                std::size_t read = 0, missing = 0;
                for (const std::string& name : testsupport::NamedPictures(book::BookA())) {
                    if (ReadPicture(name).isNull()) {
                        std::fprintf(stderr, "driven_book: picture %s missing\n", name.c_str());
                        ++missing;
                    } else {
                        ++read;
                    }
                }
                std::printf("pictures: %zu read, %zu missing\n", read, missing);
                std::fflush(stdout);
                return true;
            });
        } else if (step == "lose-display") {
            std::puts("ready");
            std::fflush(stdout);
            gui::Post([] {
                std::fputs("driven_book: the display's connection broke\n", stderr);
                std::exit(1);  // what Qt's X11 support does then
            });
            return;
        }
    }
    std::puts("ready");
    std::fflush(stdout);
}

}  // namespace

// Holds the first profile flush until the test opens and closes the FIFO.
void holdFirstSave(const char* fifo)
{
    SetProfileFlushHookForTest([fifo = std::string(fifo)] {
        static std::atomic<bool> held{false};
        if (held.exchange(true))
            return;
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        char byte;
        while (::read(fd, &byte, 1) > 0) {
        }
        ::close(fd);
    });
}

int main(int argc, char** argv)
{
    SettleStandardStreams();
    // This program lives apart from the five: the printer support is where the build
    // put it for those.
    printmodule::Module().SetFoldersForTest({QUILLERY_MODULES_DIR});
    const std::vector<std::string> steps(argv + 1, argv + argc);
    if (const char* fifo = std::getenv("DRIVEN_HOLD_SAVE"))
        holdFirstSave(fifo);
    if (steps.size() == 1 && steps[0] == "stuck") {
        return RunProgram(argc, argv, [] {
            std::int32_t drag = 0;
            SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &drag, 0);
            if (drag == 1)
                SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
            std::puts("ready");
            std::fflush(stdout);
            std::mutex m;
            std::condition_variable never;
            std::unique_lock lock(m);
            never.wait(lock, [] { return false; });
            return 0;
        });
    }
    return RunProgram(argc, argv, [&steps] {
        // Started from the program thread, so it has the program's signal mask.
        std::thread driver(drive, steps);
        // A process that loses its display ends in exit() with the book still running:
        // nobody will be left to join the driver then.
        if (std::find(steps.begin(), steps.end(), "lose-display") != steps.end())
            driver.detach();
        const int code = book::BookEntry(book::BookA());
        g_ended = true;
        if (driver.joinable())
            driver.join();
        return code;
    }, ReportScreenPorts(), book::BookWarmUp(book::BookA()));
}
