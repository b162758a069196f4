// The first page a child opens against the later ones: book A runs as its program
// runs it (program host, Qt display offscreen, real sound on SDL's dummy driver), the
// toolbar's "1" is pressed a second after the frame shows (a child is no quicker), and
// each open is timed from the press, on the GUI thread, to the page painted and its
// song's "play" carried out; ten more pages follow. The first open exists once per
// process, so the program runs itself several times and reports the median first
// open against the median of the others. Goal: first at most 1.3 times the others.
//   page_open [runs]      (default 8)
//   page_open --once [--cold]   one process; --cold: without the program's warm-up

#include "book/BookProgram.h"
#include "book/Content.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/ProgramHost.h"
#include "platform/os/Mci.h"
#include "platform/reports/ReportScreenPorts.h"
#include "platform/runtime/Runtime.h"

#include "FirstOpenings.h"

#include <QApplication>
#include <QEvent>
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

std::atomic<std::int64_t> g_pressed{0};
std::atomic<std::int64_t> g_painted{0};
std::atomic<int> g_watchWindow{0};

// On the GUI thread: notes when the watched window's first paint is over.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || g_painted.load() != 0 || g_watchWindow.load() == 0)
            return false;
        for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (w->property("quilleryWindow").toInt() == g_watchWindow.load()) {
                // The whole paint of this update is one event; a zero timer runs after it.
                QTimer::singleShot(0, [] {
                    std::int64_t none = 0;
                    g_painted.compare_exchange_strong(none, openings::Now());
                });
                break;
            }
        }
        return false;
    }
};

std::size_t plays()
{
    const auto log = mci::SentCommandLog();
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [](const mci::SentCommand& c) {
        return c.command == "play Mp3" && c.result == mci::kOk;
    }));
}

// Opens page 1; milliseconds from the press to painted and played (-1: it failed).
double openPage(int frame, const std::string& label)
{
    std::vector<int> before;
    for (const WindowPtr& w : rt::Windows())
        before.push_back(w->Id());
    const std::size_t played = plays();
    g_painted = 0;
    g_watchWindow = 0;
    gui::Post([frame] {
        g_pressed = openings::Now();
        rt::InputAccepted(frame, -10);
    });
    WindowPtr page;
    if (!openings::WaitFor([&] {
            for (const WindowPtr& w : rt::Windows())
                if (w->Layout().label == label && std::find(before.begin(), before.end(), w->Id()) == before.end())
                    page = w;
            return page != nullptr;
        }))
        return -1;
    g_watchWindow = page->Id();
    std::int64_t playedAt = 0;
    if (!openings::WaitFor([&] {
            if (playedAt == 0 && plays() > played)
                playedAt = openings::Now();
            return playedAt != 0 && g_painted.load() != 0;
        }))
        return -1;
    return static_cast<double>(std::max(playedAt, g_painted.load()) - g_pressed.load()) / 1e6;
}

int once(int argc, char** argv, bool cold)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("page-open-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string song = (folder / "Ardw1.mp3").string();
    if (std::system(("sox -q -n -r 44100 -c 2 -b 16 -e signed -t raw - synth 1 sine 440 vol 0.5 2>/dev/null | "
                     "lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian - '" + song + "' 2>/dev/null")
                        .c_str()) != 0)
        return 1;
    std::filesystem::current_path(folder);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);

    std::vector<double> times;
    const std::string label = book::BookA().pages.front().layout.label;
    const int code = RunProgram(
        argc, argv,
        [&] {
            std::thread driver([&] {
                PaintWatch* watch = gui::Call<PaintWatch*>([] {
                    auto* w = new PaintWatch;
                    qApp->installEventFilter(w);
                    return w;
                });
                WindowPtr frame;
                openings::WaitFor([&] {
                    for (const WindowPtr& w : rt::Windows())
                        if (w->Layout().kind == WindowKind::AppFrame && w->IsOpen())
                            frame = w;
                    return frame != nullptr;
                });
                std::this_thread::sleep_for(std::chrono::seconds(1));  // the child finds the button
                for (int i = 0; i < 11; ++i) {
                    times.push_back(openPage(frame->Id(), label));
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                }
                gui::Call<void>([watch] { delete watch; });
                rt::InputClose(frame->Id());
            });
            const int result = book::BookEntry(book::BookA());
            driver.join();
            return result;
        },
        ReportScreenPorts(), cold ? WarmUp{} : book::BookWarmUp(book::BookA()));
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    openings::PrintTimes(times);
    return code;
}

void runMany(const char* self, int runs, bool cold)
{
    const std::string command = std::string("'") + self + "' --once" + (cold ? " --cold" : "") + " 2>/dev/null";
    const openings::Collected c = openings::RunAndCollect(command, runs);
    const double first = openings::Median(c.firsts), rest = openings::Median(c.rests);
    std::printf("%s: first open %.1f ms (median of %zu runs), later opens %.1f ms (median of %zu): %.2f times\n",
                cold ? "without warm-up" : "with warm-up   ", first, c.firsts.size(), rest, c.rests.size(),
                rest > 0 ? first / rest : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc > 1 && std::string(argv[1]) == "--once")
        return once(argc, argv, argc > 2 && std::string(argv[2]) == "--cold");
    const int runs = argc > 1 ? std::atoi(argv[1]) : 8;
    runMany(argv[0], runs, true);
    runMany(argv[0], runs, false);
    return 0;
}
