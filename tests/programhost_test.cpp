// The program host: Qt runs on the calling (main) thread, the program on a runtime
// thread beside it; when the program returns, threads it left running are ended and
// the display is taken away again.

#include "platform/display/GuiBridge.h"
#include "platform/display/ProgramHost.h"
#include "platform/display/QtDisplay.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>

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

}  // namespace
