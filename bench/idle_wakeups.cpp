// Wake-ups of an idle book: book A runs on the Qt display (offscreen) with real sound
// (SDL's dummy driver, which paces itself like a sound card), ten pages are opened,
// each plays its song, and once the songs have ended the context switches of all the
// process's threads are counted over 10 s (this program's own measuring thread
// aside): first with the audio device held open, as it was before it closed for
// quiet, then after it has closed. Goal: 0 with the device closed. Prints a few lines;
// not a test.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/QtDisplay.h"
#include "platform/os/Mci.h"
#include "platform/os/SdlMusicOutput.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

struct TaskCount {
    std::string name;
    long switches = 0;
};

std::map<int, TaskCount> switchesByThread()
{
    std::map<int, TaskCount> counts;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        const int tid = std::stoi(entry.path().filename().string());
        std::ifstream status(entry.path() / "status");
        TaskCount c;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Name:", 0) == 0)
                c.name = line.substr(6);
            else if (line.find("ctxt_switches:") != std::string::npos)
                c.switches += std::stol(line.substr(line.find(':') + 1));
        }
        counts[tid] = c;
    }
    return counts;
}

long switches(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// Switches of every thread but the caller over `seconds` (threads that end meanwhile
// included), with the threads that woke and are still there.
long countSwitches(int seconds, std::string* who)
{
    const int self = static_cast<int>(syscall(SYS_gettid));
    const auto before = switchesByThread();
    const long processBefore = switches(RUSAGE_SELF) - switches(RUSAGE_THREAD);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long processAfter = switches(RUSAGE_SELF) - switches(RUSAGE_THREAD);
    const auto after = switchesByThread();
    for (const auto& [tid, c] : after) {
        if (tid == self)
            continue;
        const auto was = before.find(tid);
        const long delta = c.switches - (was == before.end() ? 0 : was->second.switches);
        if (delta > 0)
            *who += " " + c.name + "(" + std::to_string(delta) + ")";
    }
    return processAfter - processBefore;
}

bool waitUntil(const std::function<bool()>& ready, std::chrono::seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!ready()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool songPlays()
{
    std::string mode;
    mci::SendString("status Mp3 mode", &mode);
    return mode == "playing";
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("idle-wakeups-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string song = (folder / "Ardw1.mp3").string();
    if (std::system(("sox -q -n -r 44100 -c 2 -b 16 -e signed -t raw - synth 1 sine 440 vol 0.5 2>/dev/null | "
                     "lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian - '" + song + "' 2>/dev/null")
                        .c_str()) != 0) {
        std::fprintf(stderr, "idle_wakeups: sox or lame missing\n");
        return 1;
    }
    std::filesystem::current_path(folder);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);

    QApplication app(argc, argv);
    gui::Attach();
    int result = 1;
    {
        QtDisplay display;
        rt::SetDisplay(&display);
        rt::StartThread([] { book::BookEntry(book::BookA()); }, 8u << 20);
        std::thread driver([&] {
            auto& output = mci::SdlMusicOutput::Instance();
            WindowPtr frame;
            waitUntil([&] {
                for (const WindowPtr& w : rt::Windows())
                    if (w->Layout().kind == WindowKind::AppFrame && w->IsOpen())
                        frame = w;
                return frame != nullptr;
            }, std::chrono::seconds(20));
            output.SetQuietCloseForTest(std::chrono::hours(1));  // as before: held open
            for (int i = 0; i < 10; ++i) {
                rt::InputAccepted(frame->Id(), -10);
                waitUntil(songPlays, std::chrono::seconds(10));
            }
            if (waitUntil([] { return !songPlays(); }, std::chrono::seconds(10))) {
                std::string who;
                const long open = countSwitches(10, &who);
                std::printf("device held open, songs ended: %ld context switches in 10 s:%s\n", open, who.c_str());

                output.SetQuietCloseForTest(std::chrono::milliseconds(0));  // the program's own quiet time
                rt::InputAccepted(frame->Id(), -10);
                waitUntil(songPlays, std::chrono::seconds(10));
                waitUntil([] { return !songPlays(); }, std::chrono::seconds(10));
                const auto ended = Clock::now();
                who.clear();
                const long untilClosed = countSwitches(static_cast<int>(mci::SdlMusicOutput::kQuietClose.count() / 1000) + 1, &who);
                const bool closed = waitUntil([&] { return !output.IsOpen(); }, std::chrono::seconds(20));
                const double closedAfter = std::chrono::duration<double>(Clock::now() - ended).count();
                std::printf("device %s within %.1f s after the song ended; %ld context switches meanwhile:%s\n",
                            closed ? "closed" : "NOT closed", closedAfter, untilClosed, who.c_str());
                who.clear();
                // Let the sound thread go back to sleep after answering whether it is open.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                const long idle = countSwitches(10, &who);
                std::printf("device closed, ten pages open: %ld context switches in 10 s (goal 0):%s\n", idle,
                            who.c_str());
                result = closed ? 0 : 1;
            }
            rt::InputClose(frame->Id());
            waitUntil([] { return rt::Windows().empty(); }, std::chrono::seconds(20));
            gui::Post([] { QCoreApplication::quit(); });
        });
        app.exec();
        driver.join();
        rt::WaitForThreads(10000);
        rt::SetDisplay(nullptr);
    }
    gui::Detach();
    mci::Shutdown();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return result;
}
