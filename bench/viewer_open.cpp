// The document viewer's first opening against the later ones: the collection menu runs
// as its program runs it (program host, Qt display offscreen, the viewer kit's browser
// port), its "Snail mail ordering form" item is chosen a second after the menu window
// shows, and each opening is timed from the choice, on the GUI thread, to the price
// list's page on the screen: the browser's last paint before it settles, checked to
// show the page's ink. Four more openings follow, each after the viewer was closed.
// The first opening exists once per process (it loads the PDF libraries), so the
// program runs itself several times and reports the median first opening against the
// median of the others.
//   viewer_open [runs]      (default 8)
//   viewer_open --once      one process
// The price list is the demo's (tools/demo-price); this program is linked as the menu
// is, so what the menu loads on first use is loaded here on first use too.

#include "menu/DocumentViewer.h"
#include "menu/MainWindow.h"
#include "menu/MenuProgram.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/ProgramHost.h"
#include "platform/runtime/Runtime.h"

#include "FirstOpenings.h"
#include "platform/viewerkit/BrowserModel.h"
#include "platform/viewerkit/QtBrowserPort.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

std::atomic<std::int64_t> g_chosen{0};
std::atomic<std::int64_t> g_lastPaint{0};

QWidget* browserOf(QObject* object)
{
    for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("documentBrowser"))
            return w;
    return nullptr;
}

// On the GUI thread: notes when the last paint of a document browser ended.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !grabbing && browserOf(watched))
            QTimer::singleShot(0, [] { g_lastPaint = openings::Now(); });
        return false;
    }
    bool grabbing = false;
};

WindowPtr openWindow(const std::string& label)
{
    for (const WindowPtr& w : rt::Windows())
        if (w->IsOpen() && w->Layout().label == label)
            return w;
    return nullptr;
}

// True when the browser on the screen shows more than a white page.
bool showsInk(PaintWatch* watch)
{
    return gui::Call<bool>([watch] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* w : top->findChildren<QWidget*>(QStringLiteral("documentBrowser"))) {
                watch->grabbing = true;
                const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
                watch->grabbing = false;
                for (int y = 0; y < shot.height(); y += 2)
                    for (int x = 0; x < shot.width(); x += 2)
                        if (shot.pixel(x, y) != qRgb(255, 255, 255))
                            return true;
            }
        return false;
    });
}

// Opens the viewer; milliseconds from the choice to the page on the screen (-1: it
// failed). The viewer is closed again before it returns.
double openViewer(int menuWindow, PaintWatch* watch)
{
    g_lastPaint = 0;
    gui::Post([menuWindow] {
        g_chosen = openings::Now();
        rt::InputAccepted(menuWindow, menu::mainfield::SnailMailOrderingForm);
    });
    WindowPtr viewer;
    if (!openings::WaitFor([&] { return (viewer = openWindow(menu::kViewerLabel)) != nullptr; }))
        return -1;
    if (!openings::WaitFor([&] {
            for (const BrowserRecord& r : browsers::All())
                if (r.alive && r.window == viewer->Id() && r.shows == BrowserRecord::Shows::Document)
                    return true;
            return false;
        }))
        return -1;
    // Settled: no paint of the browser for 150 ms.
    if (!openings::WaitFor([&] {
            const std::int64_t last = g_lastPaint.load();
            return last != 0 && openings::Now() - last > 150'000'000;
        }))
        return -1;
    const double ms = static_cast<double>(g_lastPaint.load() - g_chosen.load()) / 1e6;
    const bool ink = showsInk(watch);
    viewer->PostClose();
    openings::WaitFor([&] { return openWindow(menu::kViewerLabel) == nullptr; });
    return ink ? ms : -1;
}

int once(int argc, char** argv)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("viewer-open-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string price = (folder / "price.pdf").string();
    if (std::system(("QT_QPA_PLATFORM=offscreen '" QUILLERY_DEMO_PRICE "' '" + price + "'").c_str()) != 0)
        return 1;
    std::filesystem::current_path(folder);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);

    std::vector<double> times;
    const int code = RunProgram(
        argc, argv,
        [&] {
            std::thread driver([&] {
                PaintWatch* watch = gui::Call<PaintWatch*>([] {
                    auto* w = new PaintWatch;
                    qApp->installEventFilter(w);
                    return w;
                });
                WindowPtr menuWindow;
                openings::WaitFor([&] { return (menuWindow = openWindow(menu::MainLayout().label)) != nullptr; });
                std::this_thread::sleep_for(std::chrono::seconds(1));  // the user finds the item
                for (int i = 0; i < 5; ++i) {
                    times.push_back(openViewer(menuWindow->Id(), watch));
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                }
                gui::Call<void>([watch] { delete watch; });
                rt::InputClose(menuWindow->Id());
            });
            const int result = menu::MenuEntry();
            driver.join();
            return result;
        },
        BrowserScreenPorts());
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    openings::PrintTimes(times);
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc > 1 && std::string(argv[1]) == "--once")
        return once(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 8;
    const openings::Collected c =
        openings::RunAndCollect(std::string("'") + argv[0] + "' --once 2>/dev/null", runs);
    const double first = openings::Median(c.firsts), rest = openings::Median(c.rests);
    std::printf("viewer: first opening %.1f ms (median of %zu runs), later openings %.1f ms (median of %zu)%s\n",
                first, c.firsts.size(), rest, c.rests.size(), c.failed ? "  (some openings failed: -1)" : "");
    return c.failed ? 1 : 0;
}
