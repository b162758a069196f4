// The copyright notice: what closes it and what does not (its hooks driven on the
// test's own thread, with the timer's clock moved by hand), and whole notices on
// their own threads in the running menu program.

#include "menu/Copyright.h"
#include "menu/Globals.h"
#include "menu/MainWindow.h"
#include "menu/MenuProgram.h"
#include "menu/Procedures.h"
#include "platform/contract/NullDisplay.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using testing_support::ProgramHarness;

namespace {

const std::string kNotice = "vorlane$vorl002";
const std::string kMenu = "vorlane$vorl001";

// Closes posted to `window` on the calling thread's queue; other events are taken out too.
int takeCloses(const WindowPtr& window)
{
    int closes = 0;
    while (auto e = rt::Queue().TryTake(window->Id()))
        closes += e->event == event::CloseWindow ? 1 : 0;
    return closes;
}

// One notice whose window belongs to the test's thread: its hooks run here, and what
// they post lands in this thread's queue.
class NoticeHere : public ::testing::Test {
protected:
    NoticeHere()
    {
        rt::SetDisplay(&display_);
        menu::RegisterMenu();
        menu::MenuGlobalsInit(0);
        platform::ProgramErrors->Setup();
    }
    ~NoticeHere() override
    {
        timers::UseManualClock(false);
        timers::Shutdown();
        rt::SetDisplay(nullptr);
    }

    // Prepares and sets up a notice; the open event is taken out of the queue.
    void Open()
    {
        window_ = rt::Prepare(kNotice, "P1$WINDOW");
        ASSERT_NE(window_, nullptr);
        notice_ = std::make_unique<menu::CopyrightWindow>(window_, toolbar_);
        ASSERT_EQ(notice_->Setup(), 0);
        takeCloses(window_);
    }
    // Hands `e` to the notice's event hook, as its loop would.
    void Deliver(int eventCode, int keyCode = 0)
    {
        rt::SetCurrentEvent(Event{window_->Id(), eventCode, 0, keyCode});
        notice_->OnEvent();
    }
    void Close()
    {
        notice_->Teardown();
        notice_.reset();
        rt::Release(window_);
    }

    NullDisplay display_;
    ToolbarDispatcher toolbar_;
    WindowPtr window_;
    std::unique_ptr<menu::CopyrightWindow> notice_;
};

}  // namespace

TEST_F(NoticeHere, ClosesOnClicksFocusLossAndTimerOnly)
{
    const struct {
        const char* name;
        int event;
        int key;
        int closes;
    } cases[] = {
        {"left click", event::AlertKey, key::MouseLeft, 1},
        {"double click", event::AlertKey, key::MouseLeft2, 1},
        {"right click", event::AlertKey, key::MouseRight, 1},
        {"focus lost", event::LoseFocus, 0, 1},
        {"timer", event::Timer, 0, 1},
        {"Enter", event::AlertKey, key::Enter, 0},
        {"Escape", event::AlertKey, key::Escape, 0},
        {"middle button", event::AlertKey, 3, 0},
        {"focus gained", event::GainFocus, 0, 0},
        {"sized", event::Sized, 0, 0},
        {"opened", event::OpenWindow, 0, 0},
        {"mouse move", event::MouseMove, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Deliver(c.event, c.key);
        EXPECT_EQ(takeCloses(window_), c.closes);
        Close();
    }
}

TEST_F(NoticeHere, ArmsTheThreeMouseKeysAndTwentySeconds)
{
    Open();
    for (int key : {key::MouseLeft, key::MouseLeft2, key::MouseRight})
        EXPECT_TRUE(window_->IsAlert(key)) << key;
    for (int key : {key::Enter, key::Escape, 3})
        EXPECT_FALSE(window_->IsAlert(key)) << key;
    EXPECT_EQ(window_->Timer(), 2000);
    EXPECT_EQ(platform::ProgramErrors->CurrentProcedure(), "copyright");
    Close();
    EXPECT_TRUE(platform::ProgramErrors->Procedures().empty());
}

TEST_F(NoticeHere, ClosesTwentySecondsAfterOpening)
{
    timers::UseManualClock(true);
    Open();
    timers::Advance(19999);
    EXPECT_FALSE(rt::Queue().HasEventFor(window_->Id())) << "a timer event came early";
    timers::Advance(1);
    auto e = rt::Queue().TryTake(window_->Id());
    ASSERT_TRUE(e.has_value());
    ASSERT_EQ(e->event, event::Timer);
    Deliver(e->event);
    EXPECT_EQ(takeCloses(window_), 1);
    Close();
}

// A click, the focus loss it causes and the timer all ask to close: the first
// ends the loop, the others go with the window.
TEST_F(NoticeHere, SeveralClosesCloseItOnce)
{
    WindowPtr window = rt::Prepare(kNotice, "P1$WINDOW");
    ASSERT_NE(window, nullptr);
    menu::CopyrightWindow notice(window, toolbar_);
    rt::Post(event::AlertKey, 0, window->Id(), key::MouseLeft);
    rt::Post(event::LoseFocus, 0, window);
    rt::Post(event::Timer, 0, window);
    notice.Execute();
    EXPECT_TRUE(notice.TornDown());
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(platform::ProgramErrors->Procedures().empty());
    EXPECT_EQ(takeCloses(window), 2) << "the closes after the first are left for the window to drop";
    rt::Release(window);
}

TEST_F(NoticeHere, MatchesItsLayoutTable)
{
    const WindowLayout& l = menu::CopyrightLayout();
    EXPECT_EQ(l.caption, "Copyright notice");
    EXPECT_EQ(l.kind, WindowKind::Window);
    EXPECT_EQ(l.rect.w, 260);
    EXPECT_EQ(l.rect.h, 100);
    EXPECT_LT(l.rect.x, 0) << "placed by the windowing system";
    EXPECT_TRUE(l.icon.empty());
    EXPECT_EQ(l.background, kNoColour);
    EXPECT_EQ(l.toolbarHeight, 0);
    const struct {
        int field;
        Font font;
        Rect rect;
    } lines[] = {
        {1, {"Arial", 14, 700, kRed}, {75, 11, 0, 0}},
        {2, {"Arial", 10, 700, kRed}, {103, 25, 0, 0}},
        {3, {"Arial", 12, 700, 0x00808000}, {83, 41, 0, 0}},
    };
    ASSERT_EQ(l.controls.size(), 4u);
    for (const auto& line : lines) {
        const ControlSpec& c = l.controls[static_cast<std::size_t>(line.field - 1)];
        EXPECT_EQ(c.field, line.field);
        EXPECT_EQ(c.kind, ControlKind::String);
        EXPECT_FALSE(c.text.empty()) << line.field;
        EXPECT_EQ(c.font, line.font) << line.field;
        EXPECT_EQ(c.rect, line.rect) << line.field;
    }
    const ControlSpec& ok = l.controls[3];
    EXPECT_EQ(ok.field, 4);
    EXPECT_EQ(ok.text, "OK");
    EXPECT_EQ(ok.rect, (Rect{116, 82, 29, 14}));
    EXPECT_EQ(ok.stdAction, stdaction::Close);
}

// ------------------------------------------------- notices in the running menu ----

namespace {

// Starts the menu and opens `count` notices from Help > About; each is ready for
// clicks once its last alert key is armed.
std::vector<WindowPtr> openNotices(ProgramHarness& h, WindowPtr& menuWindow, std::size_t count)
{
    h.Run([] { return menu::MenuEntry(); });
    menuWindow = h.WaitForWindow(kMenu);
    if (!menuWindow)
        return {};
    for (std::size_t i = 0; i < count; ++i)
        h.Press(menuWindow, menu::mainfield::HelpAbout);
    if (!h.WaitForCount(kNotice, count))
        return {};
    std::vector<WindowPtr> notices = h.OpenWindows(kNotice);
    h.WaitUntil([&] {
        for (const WindowPtr& n : notices)
            if (!n->IsAlert(key::MouseRight) || n->Timer() == 0)
                return false;
        return true;
    });
    return notices;
}

void closeMenu(ProgramHarness& h, const WindowPtr& menuWindow)
{
    h.Close(menuWindow);
    ASSERT_TRUE(h.WaitForExit());
    EXPECT_EQ(h.ExitCode(), 0);
}

}  // namespace

TEST(NoticeInMenu, EachAboutOpensANoticeOnItsOwnThreadThatClosesItself)
{
    ProgramHarness h;
    WindowPtr menuWindow;
    std::vector<WindowPtr> notices = openNotices(h, menuWindow, 5);
    ASSERT_EQ(notices.size(), 5u);
    std::set<int> owners{menuWindow->Owner()};
    for (const WindowPtr& n : notices)
        owners.insert(n->Owner());
    EXPECT_EQ(owners.size(), 6u) << "every notice has a thread of its own";
    for (const WindowPtr& n : notices)
        EXPECT_EQ(n->Snapshot().ownerWindow, menuWindow->Id()) << "it stands over the menu window";

    // Keys that are not armed never reach a notice.
    for (const WindowPtr& n : notices)
        for (int key : {key::Enter, key::Escape, 3})
            rt::InputKey(n->Id(), key);

    const std::function<void(const WindowPtr&)> closers[] = {
        [](const WindowPtr& n) { rt::InputKey(n->Id(), key::MouseLeft); },
        [](const WindowPtr& n) { rt::InputKey(n->Id(), key::MouseLeft2); },
        [](const WindowPtr& n) { rt::InputKey(n->Id(), key::MouseRight); },
        [](const WindowPtr& n) { rt::InputFocusLost(n->Id()); },
        [&h](const WindowPtr& n) { h.Press(n, 4); },  // OK
    };
    for (std::size_t i = 0; i < notices.size(); ++i) {
        SCOPED_TRACE(i);
        closers[i](notices[i]);
        ASSERT_TRUE(h.WaitUntil([&] { return !notices[i]->IsOpen(); }));
        for (std::size_t later = i + 1; later < notices.size(); ++later)
            EXPECT_TRUE(notices[later]->IsOpen()) << later;
    }
    EXPECT_TRUE(menuWindow->IsOpen());
    closeMenu(h, menuWindow);
}

TEST(NoticeInMenu, ClosesAfterTwentySecondsOnTheRuntimesClock)
{
    timers::UseManualClock(true);
    {
        ProgramHarness h;
        WindowPtr menuWindow;
        std::vector<WindowPtr> notices = openNotices(h, menuWindow, 1);
        ASSERT_EQ(notices.size(), 1u);
        timers::Advance(20000);
        EXPECT_TRUE(h.WaitUntil([&] { return !notices[0]->IsOpen(); }));
        closeMenu(h, menuWindow);
    }
    timers::UseManualClock(false);
}

TEST(NoticeInMenu, ClosingTheMenuEndsOpenNoticesFirst)
{
    ProgramHarness h;
    WindowPtr menuWindow;
    std::vector<WindowPtr> notices = openNotices(h, menuWindow, 3);
    ASSERT_EQ(notices.size(), 3u);
    h.Close(menuWindow);
    ASSERT_TRUE(h.WaitForExit());
    EXPECT_EQ(h.ExitCode(), 0);
    // Nothing else closes them (the timer is 20 s away): they were ended before
    // the program finished.
    for (const WindowPtr& n : notices)
        EXPECT_FALSE(n->IsOpen());
    for (const WindowPtr& w : rt::Windows())
        EXPECT_NE(w->Layout().label, kNotice);
}
