// Memory of each further open page: book A runs on the Qt display (offscreen), page 1
// is opened once, then twenty more pages; the growth of the resident set is divided
// by twenty. Prints one line; not a test.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/QtDisplay.h"
#include "platform/os/Mci.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QElapsedTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>

using namespace platform;

namespace {

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    // The second field of statm is the count of resident pages, which this converts to KiB. With
    // 4096-byte pages, each page counts as 4 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A page counts only once it is open and the display has made its widget, so the count waits for
// the page to be shown and not just created.
std::size_t openPages(const QtDisplay& display)
{
    std::size_t n = 0;
    for (const WindowPtr& w : rt::Windows())
        if (w->Layout().label == "ardwenbk$ARDWN016" && w->IsOpen() && display.WindowWidget(w->Id()))
            ++n;
    return n;
}

// The events are pumped here because this thread runs the QApplication. Without that, no widget
// would appear and the wait would run the full 20 s.
bool pumpUntil(const std::function<bool()>& ready)
{
    QElapsedTimer t;
    t.start();
    while (!ready()) {
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    gui::Attach();
    mci::UseRecordingDevice(true);
    int result = 1;
    {
        QtDisplay display;
        rt::SetDisplay(&display);
        std::atomic<bool> exited{false};
        rt::StartThread(
            [&] {
                book::BookEntry(book::BookA());
                exited = true;
            },
            8u << 20);
        WindowPtr frame;
        pumpUntil([&] {
            for (const WindowPtr& w : rt::Windows())
                if (w->Layout().kind == WindowKind::AppFrame && display.WindowWidget(w->Id()))
                    frame = w;
            return frame != nullptr;
        });
        rt::InputAccepted(frame->Id(), -10);
        pumpUntil([&] { return openPages(display) == 1; });
        // This baseline is taken after page 1, so one-time costs of the first page stay out of the
        // per-page figure.
        const long before = residentKiB();
        for (int i = 0; i < 20; ++i)
            rt::InputAccepted(frame->Id(), -10);
        // If 21 pages are not there within 20 s, nothing is printed and result stays 1.
        if (pumpUntil([&] { return openPages(display) == 21; })) {
            const long after = residentKiB();
            std::printf("memory of each further open page: %.1f KiB (resident %ld -> %ld KiB over 20 pages)\n",
                        (after - before) / 20.0, before, after);
            result = 0;
        }
        rt::InputClose(frame->Id());
        // Closing the frame lets BookEntry return and set exited. Events are pumped meanwhile, in
        // case the book's thread waits on the GUI.
        pumpUntil([&] { return exited.load(); });
        rt::WaitForThreads(10000);
        // The display is detached before it is destroyed at the end of the block.
        rt::SetDisplay(nullptr);
    }
    gui::Detach();
    return result;
}
