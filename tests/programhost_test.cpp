// The program host: Qt runs on the calling (main) thread, the program on a runtime
// thread beside it; when the program returns, threads it left running are ended and
// the display is taken away again.

#include "platform/display/DisplayCheck.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/ProgramHost.h"
#include "platform/display/QtDisplay.h"
#include "platform/runtime/Runtime.h"
#include "support/OsFixtures.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform;

WindowLayout SmallWindow(const std::string& caption)
{
    WindowLayout l;
    l.kind = WindowKind::Window;
    l.caption = caption;
    l.rect = {-1, -1, 100, 50};
    return l;
}

TEST(ProgramHost, RunsTheProgramBesideTheGuiThreadAndReturnsItsCode)
{
    int argc = 1;
    char name[] = "programhost_test";
    char* argv[] = {name, nullptr};
    std::atomic<bool> entryOnGuiThread{true};
    std::atomic<bool> displayWasQt{false};
    std::atomic<bool> windowShown{false};

    const int code = RunProgram(argc, argv, [&] {
        entryOnGuiThread = gui::IsGuiThread();
        displayWasQt = dynamic_cast<QtDisplay*>(&rt::Display()) != nullptr;
        WindowPtr w = rt::Prepare(SmallWindow("Hosted"));
        w->Open();
        // Requests are served in order: the window is up when this call runs.
        windowShown = gui::Call<bool>([id = w->Id()] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->property("quilleryWindow").toInt() == id)
                    return top->isVisible() && top->windowTitle() == "Hosted";
            return false;
        });
        // A thread the program leaves behind, with a window that waits to be closed.
        rt::StartThread(
            [] {
                WindowPtr other = rt::Prepare(SmallWindow("Left behind"));
                other->Open();
                while (rt::Queue().WaitFor(other->Id()).event != event::CloseWindow) {
                }
                rt::Release(other);
            },
            1u << 20);
        rt::Release(w);
        return 7;
    });

    EXPECT_EQ(code, 7);
    EXPECT_FALSE(entryOnGuiThread) << "the program never runs on the GUI thread";
    EXPECT_TRUE(displayWasQt);
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(dynamic_cast<QtDisplay*>(&rt::Display()), nullptr) << "the display is taken away";
    EXPECT_EQ(rt::ReapThreads(), 0) << "no runtime thread outlives the program";
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(gui::IsAttached());
}

// The warm-up starts once the first window has been shown, on the GUI thread, and
// only there hands its work on; a program that ends before it shows anything is not
// held up by it. The rehearsed window is never shown.
TEST(ProgramHost, WarmUpStartsOnlyOnceAWindowIsShown)
{
    int argc = 1;
    char name[] = "programhost_test";
    char* argv[] = {name, nullptr};
    struct Seen {
        std::atomic<int> starts{0};
        std::atomic<bool> onGuiThread{false};
        std::atomic<bool> programWindowShown{false};
        std::atomic<bool> rehearsalShown{false};
    };
    auto warmUpFor = [](Seen& seen) {
        WarmUp warmUp;
        warmUp.startInBackground = [&seen] {
            ++seen.starts;
            seen.onGuiThread = gui::IsGuiThread();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->windowTitle() == "Hosted")
                    seen.programWindowShown = true;
                if (top->isVisible() && top->windowTitle() == "Rehearsed")
                    seen.rehearsalShown = true;
            }
        };
        warmUp.windows = {SmallWindow("Rehearsed")};
        return warmUp;
    };

    Seen shown;
    rt::ResetClosingDown();  // an earlier program of this test process has ended
    RunProgram(
        argc, argv,
        [&shown] {
            WindowPtr w = rt::Prepare(SmallWindow("Hosted"));
            w->Open();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (shown.starts == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // What the rehearsal builds never shows, whichever step it is at.
            for (int look = 0; look < 20; ++look)
                if (gui::Call<bool>([] {
                        for (QWidget* top : QApplication::topLevelWidgets())
                            if (top->isVisible() && top->windowTitle() == "Rehearsed")
                                return true;
                        return false;
                    }))
                    shown.rehearsalShown = true;
            rt::Release(w);
            return 0;
        },
        {}, warmUpFor(shown));
    EXPECT_EQ(shown.starts, 1);
    EXPECT_TRUE(shown.onGuiThread);
    EXPECT_TRUE(shown.programWindowShown) << "not before the program's window is on the screen";
    EXPECT_FALSE(shown.rehearsalShown);

    Seen none;
    rt::ResetClosingDown();
    RunProgram(argc, argv, [] { return 0; }, {}, warmUpFor(none));
    EXPECT_EQ(none.starts, 0) << "a program that shows nothing is not warmed up";
}


// Why Qt found no display platform that starts, asked once it has given up. A fake
// Wayland compositor is a socket that listens; a missing X display is a display number
// with no server.
TEST(DisplayCheck, SaysWhyNoPlatformStarted)
{
    ostest::TempDir runtime;
    const std::string socketPath = runtime / "wayland-fake";
    const int compositor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(compositor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(compositor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(compositor, 16), 0);
    const std::string noX = ":" + std::to_string(ostest::UnusedXDisplay());

    using Env = std::optional<std::string>;
    const std::string noPlugin =
        "\" answers, but Qt's Wayland platform plugin did not start (is qt6-wayland installed?)";
    const struct {
        const char* name;
        Env platform;
        Env x;
        Env wayland;
        Env handedOver;
        std::vector<std::string> args;
        std::string why;
    } cases[] = {
        {"nothing set", {}, {}, {}, {}, {},
         "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it from a desktop session"},
        {"empty values", "", "", "", "", {},
         "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it from a desktop session"},
        {"offscreen chosen", "offscreen", {}, {}, {}, {}, "no display: Qt's platform \"offscreen\" did not start"},
        {"offscreen chosen on the command line", {}, {}, {}, {}, {"-platform", "offscreen"},
         "no display: Qt's platform \"offscreen\" did not start"},
        {"xcb, then offscreen", "xcb;offscreen", {}, {}, {}, {},
         "no display: DISPLAY is not set, and Qt's platform \"offscreen\" did not start"},
        {"xcb chosen", "xcb:someoption", {}, {}, {}, {}, "no display: DISPLAY is not set"},
        {"no X server", {}, noX, {}, {}, {}, "no display: the X display \"" + noX + "\" cannot be opened"},
        {"no X server on the command line", {}, {}, {}, {}, {"--display", noX},
         "no display: the X display \"" + noX + "\" cannot be opened"},
        {"Wayland compositor, no plugin", {}, {}, "wayland-fake", {}, {},
         "no display: the Wayland display \"wayland-fake" + noPlugin},
        {"Wayland compositor by path", {}, {}, socketPath, {}, {},
         "no display: the Wayland display \"" + socketPath + noPlugin},
        {"Wayland connection handed over", {}, {}, {}, "7", {},
         "no display: Qt's Wayland platform plugin did not start on the Wayland connection handed over (is "
         "qt6-wayland installed?)"},
        {"Wayland compositor and no X server", {}, noX, "wayland-fake", {}, {},
         "no display: the X display \"" + noX + "\" cannot be opened, and the Wayland display \"wayland-fake" +
             noPlugin},
        {"no Wayland compositor", {}, {}, "wayland-gone", {}, {},
         "no display: the Wayland display \"wayland-gone\" cannot be reached"},
        {"neither", {}, noX, "wayland-gone", {}, {},
         "no display: the X display \"" + noX + "\" cannot be opened, and the Wayland display \"wayland-gone\" "
         "cannot be reached"},
        {"Wayland chosen, its default name", "wayland", noX, {}, {}, {},
         "no display: the Wayland display \"wayland-0\" cannot be reached"},
        {"Wayland chosen twice", "wayland-egl;wayland", {}, "wayland-gone", {}, {},
         "no display: the Wayland display \"wayland-gone\" cannot be reached"},
        {"X chosen, Wayland there", "xcb", noX, "wayland-fake", {}, {},
         "no display: the X display \"" + noX + "\" cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ostest::ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        ostest::ScopedEnv x("DISPLAY", c.x);
        ostest::ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        ostest::ScopedEnv socket("WAYLAND_SOCKET", c.handedOver);
        ostest::ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.Path());
        std::vector<std::string> args{"program"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(WhyNoDisplay(args), c.why);
    }
    ::close(compositor);
}

// What is said on standard error while Qt starts is held back (a start that fails
// says one line of its own) and, once Qt has started, comes out as it was written:
// Qt's messages, and what a library writes there itself.
TEST(PlatformStartWatch, HoldsStandardErrorUntilQtHasStarted)
{
    ostest::TempDir folder;
    const int file = ::open((folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    std::string during;
    {
        std::vector<std::string> args{"program", "-platform", "offscreen"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        PlatformStartWatch watch(static_cast<int>(argv.size()), argv.data());
        qWarning("first");
        ASSERT_EQ(::write(STDERR_FILENO, "second\n", 7), 7);
        qWarning("third");
        during = ostest::ReadFile(folder / "stderr").value_or("?");
    }
    qWarning("after");
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    ::close(file);
    EXPECT_EQ(during, "") << "said before Qt had started";
    EXPECT_EQ(ostest::ReadFile(folder / "stderr"), "first\nsecond\nthird\nafter\n");
}

}  // namespace
