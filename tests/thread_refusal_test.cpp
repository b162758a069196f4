// A thread the system will not start (too many for the user, no address space left)
// ends no program: a procedure that cannot be started is named in one line on standard
// error and the program goes on; the drag setting's save, which has a thread of its
// own, is written in place instead. The system's refusal is played by the test hook
// of ThreadStart.h (a real limit on a real program: surroundings_test).

#include "book/BookProgram.h"
#include "book/Content.h"
#include "menu/MenuProgram.h"
#include "platform/os/ProcessMark.h"
#include "platform/os/SysParams.h"
#include "platform/os/ThreadStart.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"
#include "support/OsFixtures.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;
using testing_support::ProgramHarness;

namespace {

constexpr const char* kRefused = ": cannot start procedure ";

// Undoes the refusal whatever happens in the test.
struct Refusing {
    Refusing() { RefuseThreadsForTest(true); }
    ~Refusing() { RefuseThreadsForTest(false); }
};

// Each program's button that starts a procedure on a thread of its own: pressed while
// no thread can start, it opens nothing and names the procedure; pressed again once
// threads start, it opens the window; the program then ends as usual.
TEST(ThreadRefusal, AProcedureThatCannotStartIsNamedAndTheProgramGoesOn)
{
    const struct {
        const char* name;
        std::function<int()> entry;
        std::string mainWindow;
        int button;
        std::string procedure;
        std::string opens;
    } cases[] = {
        {"book A's page 1", [] { return book::BookEntry(book::BookA()); }, book::BookA().frame.label, -10, "Page1",
         book::BookA().pages.front().layout.label},
        {"the menu's copyright notice", [] { return menu::MenuEntry(); }, "vorlane$vorl001", 16, "copyright",
         "vorlane$vorl002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness h;
        h.Run(c.entry);
        const WindowPtr main = h.WaitForWindow(c.mainWindow);
        ASSERT_NE(main, nullptr);
        ::testing::internal::CaptureStderr();
        {
            Refusing refusing;
            h.Press(main, c.button);
            h.Press(main, c.button);
            ASSERT_TRUE(h.WaitUntil([] { return ThreadsRefusedForTest() == 2; }));
        }
        EXPECT_TRUE(main->IsOpen());
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(h.OpenWindows(c.opens).empty());
        const std::string line = kRefused + c.procedure + ": Resource temporarily unavailable\n";
        EXPECT_NE(errors.find(line), std::string::npos) << errors;

        h.Press(main, c.button);
        EXPECT_NE(h.WaitForWindow(c.opens), nullptr) << "threads start again";
        h.Close(main);
        ASSERT_TRUE(h.WaitForExit());
        EXPECT_EQ(h.ExitCode(), 0);
        EXPECT_EQ(testing_support::DragNow(), 1) << "dragging back on";
    }
}

// Switching dragging off, the one save that has a writer thread: with none to be had
// it is in the profile when the call returns, marked as this process's, and undone as
// usual.
TEST(ThreadRefusal, TheDragSettingIsSavedInPlace)
{
    ResetSystemParametersForTest();
    ostest::TempDir config;
    ostest::ScopedEnv xdg("XDG_CONFIG_HOME", config.Path());
    ::testing::internal::CaptureStderr();
    {
        Refusing refusing;
        EXPECT_EQ(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE), 1);
        EXPECT_EQ(ostest::ReadFile(config / "quillery/desktop.ini"),
                  "[Desktop]\nDragFullWindows=0\nDragSwitchedOffBy=" + ThisProcessMark() + "\n");
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(": cannot start the thread that saves the drag setting: Resource temporarily unavailable\n"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(RestoreDragSettingLeftOff());
    EXPECT_EQ(ostest::ReadFile(config / "quillery/desktop.ini"), "[Desktop]\nDragFullWindows=1\n");
    ResetSystemParametersForTest();
}

}  // namespace
