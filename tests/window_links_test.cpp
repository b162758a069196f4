// The window properties that links use: controls made at run time, font style, cursors,
// list style tables, and what the display reports of the mouse.

#include "platform/contract/NullDisplay.h"
#include "platform/runtime/Mouse.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace platform;

WindowLayout layout()
{
    WindowLayout l;
    l.label = "links$TEST001";
    l.structure = "P1$WINDOW";
    ControlSpec s;
    s.field = 1;
    s.kind = ControlKind::String;
    s.text = "Link";
    s.font.weight = 700;
    s.font.colour = 0x00112233;
    ControlSpec list;
    list.field = 2;
    list.kind = ControlKind::List;
    l.controls = {s, list};
    return l;
}

// Records every control change, reading the window back while it is told: a change
// must reach the display only after the window let go of its lock.
class RecordingDisplay : public NullDisplay {
public:
    void ControlChanged(int window, const ControlState& control) override
    {
        WindowPtr w = rt::FindWindow(window);
        std::lock_guard lock(mutex);
        changes.push_back(control);
        if (w)
            readBack.push_back(w->Control(control.field));
    }
    std::mutex mutex;
    std::vector<ControlState> changes;
    std::vector<ControlState> readBack;
};

TEST(WindowLinks, ChangesReachTheDisplayOutsideTheLock)
{
    RecordingDisplay display;
    rt::SetDisplay(&display);
    WindowPtr w = rt::Prepare(layout());
    w->Open();
    ASSERT_TRUE(w->CreateControl(2801, ControlKind::Region, 0));
    w->SetCursor(2801, "~hand.cur");
    w->SetImmediate(2801, true);
    w->SetFontStyle(1, w->FontStyle(1) | ControlSpec::kUnderline);
    w->SetListStyleColour(2, 2, 0x000000FF);
    w->SetColumnStyle(2, 3, 2);
    {
        std::lock_guard lock(display.mutex);
        ASSERT_EQ(display.changes.size(), 6u);
        EXPECT_EQ(display.changes[0].field, 2801);
        EXPECT_EQ(display.changes[0].kind, ControlKind::Region);
        EXPECT_EQ(display.changes[2].cursor, "~hand.cur");
        EXPECT_TRUE(display.changes[2].immediate);
        EXPECT_EQ(display.changes[3].fontFlags, ControlSpec::kUnderline);
        EXPECT_EQ(display.changes[5].columnStyles.at(3), 2);
        for (std::size_t i = 0; i < display.changes.size(); ++i)
            EXPECT_EQ(display.readBack[i].field, display.changes[i].field);
    }
    rt::Release(w);
    rt::SetDisplay(nullptr);
}

TEST(WindowLinks, FontStyleKeepsWeightAndFlagsApart)
{
    WindowPtr w = rt::Prepare(layout());
    EXPECT_EQ(w->FontStyle(1), 700);
    w->SetFontStyle(1, 700 | ControlSpec::kUnderline | ControlSpec::kItalic);
    EXPECT_EQ(w->Control(1).font.weight, 700);
    EXPECT_EQ(w->Control(1).fontFlags, ControlSpec::kUnderline | ControlSpec::kItalic);
    w->SetFontStyle(1, ControlSpec::kStrikeout);
    EXPECT_EQ(w->Control(1).font.weight, 0);
    EXPECT_EQ(w->FontStyle(1), ControlSpec::kStrikeout);
    EXPECT_EQ(w->Control(1).font.colour, 0x00112233u);  // the colour is not part of the style
    rt::Release(w);
}

TEST(WindowLinks, CreatedControlIsMadeAfreshAndUnknownFieldsAreIgnored)
{
    WindowPtr w = rt::Prepare(layout());
    EXPECT_FALSE(w->CreateControl(0, ControlKind::Region, 0));
    ASSERT_TRUE(w->CreateControl(2801, ControlKind::Region, 1));
    w->SetRect(2801, {1, 2, 3, 4});
    w->SetCursor(2801, "~hand.cur");
    ASSERT_TRUE(w->CreateControl(2801, ControlKind::Region, 0));
    const ControlState r = w->Control(2801);
    EXPECT_EQ(r.rect, Rect{});
    EXPECT_EQ(r.cursor, "");
    EXPECT_EQ(r.parent, 0);
    EXPECT_EQ(w->Controls().size(), 3u);

    // A field the window lacks reads as nothing and takes no setting.
    w->SetCursor(99, "x");
    w->SetListColumn(99, 3);
    w->SetListMouse(99, {1, 2, 0});
    w->SetListStyleFont(99, 2, 1);
    EXPECT_FALSE(w->HasField(99));
    EXPECT_EQ(w->Cursor(99), "");
    EXPECT_EQ(w->ListColumn(99), 0);
    EXPECT_EQ(w->ListMouse(99), Window::ListHit{});
    EXPECT_EQ(w->ListStyleEntry(99, 2), ControlSpec::ListStyle{});

    // List state reported by the display, and the mouse position.
    w->SetListColumn(2, 4);
    w->SetListMouse(2, {4, 7, 0});
    rt::InputMouse(w->Id(), 33, 44);
    EXPECT_EQ(w->ListColumn(2), 4);
    EXPECT_EQ(w->ListMouse(2), (Window::ListHit{4, 7, 0}));
    EXPECT_EQ(w->MouseX(), 33);
    EXPECT_EQ(w->MouseY(), 44);
    w->SetColumnStyle(2, 4, 6);
    w->SetColumnStyle(2, 4, 0);
    EXPECT_EQ(w->ColumnStyle(2, 4), 0);
    EXPECT_TRUE(w->Control(2).columnStyles.empty());
    rt::Release(w);
}

// The display reports the mouse while the owner reads it; the cursor changes on
// several threads. Meant for the thread sanitizer as much as for the values.
TEST(WindowLinks, MouseAndCursorAreSafeAcrossThreads)
{
    NullDisplay hearing;  // hears the cursor changes
    rt::SetDisplay(&hearing);
    WindowPtr w = rt::Prepare(layout());
    const int id = w->Id();
    std::atomic<bool> done{false};
    std::thread display([&] {
        for (int i = 1; i <= 2000; ++i) {
            rt::InputMouse(id, i, i);
            w->SetListMouse(2, {i, i, 0});
        }
        rt::SetAppCursor("~hand2.cur");
        done = true;
    });
    int lastX = 0;
    while (!done) {
        const int x = w->MouseX();
        EXPECT_GE(x, lastX);
        lastX = x;
        (void)w->ListMouse(2);
        (void)rt::AppCursor();
    }
    display.join();
    rt::RestoreAppCursor();
    rt::SetDisplay(nullptr);
    rt::SetAppCursor("after");  // goes to another display
    rt::RestoreAppCursor();
    const std::vector<std::string> heard = hearing.Cursors();
    EXPECT_EQ(w->MouseX(), 2000);
    EXPECT_EQ(heard, (std::vector<std::string>{"~hand2.cur", ""}));
    rt::Release(w);
}

}  // namespace
