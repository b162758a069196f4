// The menu window and the copyright notice as the Qt display shows them, on the
// offscreen platform: the whole menu program runs on its thread while the test's
// main thread is the GUI thread, and the test looks at grabs of the windows and at
// where the keyboard focus is. Set QUILLERY_GRAB_DIR to keep the grabs as PNG files.

#include "menu/Copyright.h"
#include "menu/DocumentViewer.h"
#include "menu/Globals.h"
#include "menu/MainWindow.h"
#include "menu/MenuProgram.h"
#include "platform/display/QtDisplay.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/Shell.h"
#include "platform/runtime/Run.h"
#include "platform/runtime/Runtime.h"
#include "platform/viewerkit/QtBrowserPort.h"
#include "support/FocusGrabs.h"
#include "support/OsFixtures.h"
#include "support/ProgramHarness.h"
#include "support/QtTestLoop.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

using namespace platform;
using testsupport::PumpUntil;
namespace vf = menu::viewerfield;
using testing_support::ProgramHarness;
namespace f = menu::mainfield;

namespace {

WindowPtr openWindow(const std::string& label)
{
    for (const WindowPtr& w : rt::Windows())
        if (w->Layout().label == label && w->IsOpen())
            return w;
    return nullptr;
}

// The menu window once the display shows it with all its controls; null if it never does.
WindowPtr shownMenuWindow(QtDisplay& qt)
{
    WindowPtr menuWindow;
    const bool shown = PumpUntil([&] {
        menuWindow = openWindow("vorlane$vorl001");
        return menuWindow && qt.WindowWidget(menuWindow->Id()) && qt.ControlWidget(menuWindow->Id(), f::Dovecrest);
    });
    return shown ? menuWindow : nullptr;
}

void keep(const QImage& image, const char* name)
{
    if (const char* dir = std::getenv("QUILLERY_GRAB_DIR"))
        image.save(QString::fromUtf8(dir) + "/" + name);
}

// The rectangle of `widget` inside the grab of `window`.
QRect placeIn(QWidget* widget, QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// How many pixels of `area` are close to `colour` (a few steps of tolerance for
// antialiased edges are not counted: only near-exact matches).
int pixelsNear(const QImage& image, const QRect& area, QColor colour)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                24)
                ++count;
        }
    return count;
}

template <typename T>
T* control(QtDisplay& qt, const WindowPtr& w, int field)
{
    return qobject_cast<T*>(qt.ControlWidget(w->Id(), field));
}

}  // namespace

TEST(MenuOnScreen, MenuWindowAndNoticeShowWhatTheirLayoutsSay)
{
    QtDisplay qt;
    ProgramHarness h;
    rt::SetDisplay(&qt);
    h.Run([] { return menu::MenuEntry(); });

    const WindowPtr menuWindow = shownMenuWindow(qt);
    ASSERT_TRUE(menuWindow);
    QWidget* window = qt.WindowWidget(menuWindow->Id());
    ASSERT_TRUE(PumpUntil([&] { return window->isVisible(); }));
    // No caption: the window's own title is empty (on X the display also clears the
    // name Qt would give it, which the offscreen platform does not keep).
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->title(), QString());
    const QImage menuGrab = window->grab().toImage();
    keep(menuGrab, "menu.png");

    // The wallpaper fills the free part of the client area: right of the buttons.
    QImage wallpaper(":/pictures/FLAG_JPG");
    ASSERT_FALSE(wallpaper.isNull());
    const QColor wallpaperColour = wallpaper.pixelColor(wallpaper.width() / 2, wallpaper.height() / 2);
    auto* ardwen = control<QAbstractButton>(qt, menuWindow, f::Ardwen);
    ASSERT_NE(ardwen, nullptr);
    const QRect ardwenPlace = placeIn(ardwen, window);
    const QRect free(ardwenPlace.right() + 20, ardwenPlace.bottom(), 20, 40);
    EXPECT_GT(pixelsNear(menuGrab, free, wallpaperColour), free.width() * free.height() * 3 / 4);

    // The title, in blue.
    auto* title = control<QLabel>(qt, menuWindow, f::Title);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Marchlight");
    EXPECT_GT(pixelsNear(menuGrab, placeIn(title, window), QColor(0, 0, 255)), 50);

    // The four book buttons from the top, each with its name in red.
    const struct {
        int field;
        const char* text;
    } books[] = {{f::Ardwen, "Ardwen"}, {f::Dovecrest, "Dovecrest"}, {f::Cindral, "Cindral"}, {f::Bellmoor, "Bellmoor"}};
    int previousTop = -1;
    for (const auto& b : books) {
        SCOPED_TRACE(b.text);
        auto* button = control<QAbstractButton>(qt, menuWindow, b.field);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text().remove('&'), b.text);
        const QRect place = placeIn(button, window);
        EXPECT_GT(place.top(), previousTop);
        EXPECT_EQ(place.left(), ardwenPlace.left());
        EXPECT_GT(pixelsNear(menuGrab, place, QColor(255, 0, 0)), 30);
        previousTop = place.bottom();
    }

    // Help > About: the notice with its three lines and OK.
    rt::InputAccepted(menuWindow->Id(), f::HelpAbout);
    WindowPtr notice;
    ASSERT_TRUE(PumpUntil([&] {
        notice = openWindow("vorlane$vorl002");
        return notice && qt.WindowWidget(notice->Id()) && qt.ControlWidget(notice->Id(), 4);
    }));
    QWidget* noticeWidget = qt.WindowWidget(notice->Id());
    ASSERT_TRUE(PumpUntil([&] { return noticeWidget->isVisible(); }));
    const QImage noticeGrab = noticeWidget->grab().toImage();
    keep(noticeGrab, "copyright.png");
    const struct {
        int field;
        QColor colour;
    } lines[] = {{1, QColor(255, 0, 0)}, {2, QColor(255, 0, 0)}, {3, QColor(0, 128, 128)}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.field);
        auto* label = control<QLabel>(qt, notice, line.field);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), notice->Text(line.field));
        EXPECT_GT(pixelsNear(noticeGrab, placeIn(label, noticeWidget), line.colour), 20);
    }
    auto* ok = control<QAbstractButton>(qt, notice, 4);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isVisible());

    // Closing the menu ends the notice too, and the program.
    rt::InputClose(menuWindow->Id());
    ASSERT_TRUE(PumpUntil([&] { return h.Exited(); }));
    EXPECT_EQ(h.ExitCode(), 0);
    EXPECT_TRUE(PumpUntil([] { return rt::ReapThreads() == 0; }));
    rt::SetDisplay(nullptr);
}

// Each window of the menu program opens with the keyboard focus on its first field,
// which the window names after OPEN has shown it, and Space there does what that
// control does: Ardwen starts book A (not Exit, the first control on screen), the
// notice's first field is a text line that passes the focus on to OK, and the
// viewer's website button opens the site.
TEST(MenuOnScreen, EachWindowOpensWithTheFocusOnItsFirstFieldAndSpacePressesIt)
{
    QtDisplay qt{BrowserScreenPorts()};
    ProgramHarness h;
    rt::SetDisplay(&qt);
    // The book that Space starts closes itself as soon as it shows.
    ostest::ScopedEnv selfClosing("QUILLERY_EXIT_WHEN_SHOWN", "1");
    std::mutex mutex;
    std::vector<std::string> runs;
    rt::SetRunObserverForTest([&](const std::string& line) {
        std::lock_guard lock(mutex);
        runs.push_back(line);
    });
    const std::string opened = (h.Folder() / "opened").string();
    ostest::WriteScript((h.Folder() / "opener").string(), "printf '%s\\n' \"$@\" >> '" + opened + "'\n");
    SetOpenerForTest((h.Folder() / "opener").string());
    h.Run([] { return menu::MenuEntry(); });

    // The model has the window open a moment before the display shows it.
    const auto focusOn = [&](const WindowPtr& w, int field) {
        return PumpUntil([&] {
            QWidget* widget = qt.ControlWidget(w->Id(), field);
            return widget && QApplication::focusWidget() == widget;
        });
    };
    const auto pressSpace = [] {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    };

    WindowPtr menuWindow;
    ASSERT_TRUE(PumpUntil([&] { return (menuWindow = openWindow("vorlane$vorl001")) != nullptr; }));
    ASSERT_TRUE(focusOn(menuWindow, f::Ardwen));
    pressSpace();
    ASSERT_TRUE(PumpUntil([&] {
        std::lock_guard lock(mutex);
        return !runs.empty();
    }));
    EXPECT_EQ(runs, std::vector<std::string>{"ardwenbk.exe "});
    EXPECT_TRUE(menuWindow->IsOpen());

    rt::InputAccepted(menuWindow->Id(), f::HelpAbout);
    WindowPtr notice;
    ASSERT_TRUE(PumpUntil([&] { return (notice = openWindow("vorlane$vorl002")) != nullptr; }));
    ASSERT_TRUE(focusOn(notice, 4));  // OK
    pressSpace();
    ASSERT_TRUE(PumpUntil([&] { return !notice->IsOpen(); }));

    rt::InputAccepted(menuWindow->Id(), f::SnailMailOrderingForm);
    WindowPtr viewer;
    ASSERT_TRUE(PumpUntil([&] { return (viewer = openWindow(menu::kViewerLabel)) != nullptr; }));
    ASSERT_TRUE(focusOn(viewer, menu::viewerfield::Website));
    pressSpace();
    EXPECT_TRUE(PumpUntil([&] { return ostest::ReadFile(opened).value_or("") == menu::SiteBaseAddress + std::string("\n"); }));
    rt::InputAccepted(viewer->Id(), menu::viewerfield::Exit);
    ASSERT_TRUE(PumpUntil([&] { return !viewer->IsOpen(); }));

    rt::InputClose(menuWindow->Id());
    ASSERT_TRUE(PumpUntil([&] { return h.Exited(); }));
    EXPECT_EQ(h.ExitCode(), 0);
    rt::SetRunObserverForTest({});
    SetOpenerForTest("");
    EXPECT_TRUE(ChildProcess::WaitForAll(std::chrono::seconds(20)));
    EXPECT_TRUE(PumpUntil([] { return rt::ReapThreads() == 0; }));
    rt::SetDisplay(nullptr);
}

// Every control a user can reach in the menu window has a spoken name with a word in
// it, and the book buttons say their book.
TEST(MenuOnScreen, EveryReachableControlHasASpokenName)
{
    QtDisplay qt;
    ProgramHarness h;
    rt::SetDisplay(&qt);
    h.Run([] { return menu::MenuEntry(); });
    const WindowPtr menuWindow = shownMenuWindow(qt);
    ASSERT_TRUE(menuWindow);
    const auto spoken = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name).toStdString() : std::string();
    };
    EXPECT_EQ(spoken(qt.ControlWidget(menuWindow->Id(), f::ToolbarExit)), "Exit");
    EXPECT_EQ(spoken(qt.ControlWidget(menuWindow->Id(), f::Ardwen)), "Ardwen");
    int reachable = 0;
    for (const ControlState& c : menuWindow->Controls()) {
        QWidget* widget = qt.ControlWidget(menuWindow->Id(), c.field);
        if (!widget || widget->isHidden() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        ++reachable;
        const std::string name = spoken(widget);
        EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](unsigned char ch) { return std::isalnum(ch); }))
            << "field " << c.field << ": \"" << name << "\"";
    }
    EXPECT_EQ(reachable, 5);  // Exit and the four book buttons
    rt::InputClose(menuWindow->Id());
    ASSERT_TRUE(PumpUntil([&] { return h.Exited(); }));
    EXPECT_TRUE(PumpUntil([] { return rt::ReapThreads() == 0; }));
    rt::SetDisplay(nullptr);
}

// --- the focus a keyboard user sees ----------------------------------------------------

namespace {

// The menu program running on the Qt display with its window shown, and a price list
// in its folder for the viewer; at the end the user closes the menu window.
class MenuKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::SetDisplay(&qt_);
        QPdfWriter pdf(QString::fromStdString((h_.Folder() / menu::kViewerDocument).string()));
        QPainter page(&pdf);
        page.drawText(QPoint(200, 200), QStringLiteral("Price list"));
        page.end();
        h_.Run([] { return menu::MenuEntry(); });
        menuWindow_ = shownMenuWindow(qt_);
        ASSERT_TRUE(menuWindow_);
    }
    void TearDown() override
    {
        if (menuWindow_)
            rt::InputClose(menuWindow_->Id());
        EXPECT_TRUE(PumpUntil([&] { return h_.Exited(); }));
        EXPECT_EQ(h_.ExitCode(), 0);
        EXPECT_TRUE(PumpUntil([] { return rt::ReapThreads() == 0; }));
        rt::SetDisplay(nullptr);
    }

    QtDisplay qt_{BrowserScreenPorts()};
    ProgramHarness h_;
    WindowPtr menuWindow_;
};

}  // namespace

// The focused control of each window of the menu program shows the focus mark once a
// key has been pressed there: the flat book buttons over the menu window's picture,
// the notice's OK, the viewer's website button and the document it shows (which
// takes the keyboard for scrolling).
TEST_F(MenuKeyboard, TheFocusedControlOfEachWindowShowsTheFocusMark)
{
    constexpr int kDocument = 0;  // the browser's document view, which has no field
    const struct {
        const char* label;
        int openedBy;  // the menu window's item that opens the window; 0: the menu window
        int field;
    } cases[] = {
        {"vorlane$vorl001", 0, f::Ardwen},
        {"vorlane$vorl001", 0, f::Bellmoor},
        {"vorlane$vorl002", f::HelpAbout, 4},  // OK
        {menu::kViewerLabel, f::SnailMailOrderingForm, vf::Website},
        {menu::kViewerLabel, f::SnailMailOrderingForm, kDocument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " field " + std::to_string(c.field));
        if (c.openedBy != 0)
            rt::InputAccepted(menuWindow_->Id(), c.openedBy);
        WindowPtr window;
        QWidget* control = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            window = openWindow(c.label);
            QWidget* top = window ? qt_.WindowWidget(window->Id()) : nullptr;
            if (!top)
                return false;
            control = c.field == kDocument ? top->findChild<QWidget*>(QStringLiteral("documentPages")) : qt_.ControlWidget(window->Id(), c.field);
            return control && control->isVisible();
        }));
        auto* button = qobject_cast<QAbstractButton*>(control);
        const QColor text = control->palette().color(button ? QPalette::ButtonText : QPalette::Text);
        const QRect place = control->geometry();
        const QString caption = button ? button->text() : QString();
        const testsupport::FocusGrabs grabs = testsupport::GrabWithAndWithoutFocus(control);
        keep(grabs.focused, (std::string("focus-") + c.label + "-" + std::to_string(c.field) + ".png").c_str());
        testsupport::ExpectFocusMark(grabs, text);
        EXPECT_EQ(control->geometry(), place);
        if (button) {
            EXPECT_EQ(button->text(), caption);
        }
        if (c.openedBy != 0) {
            window->PostClose();
            ASSERT_TRUE(PumpUntil([&] { return !window->IsOpen(); }));
        }
    }
}

// Before any key is pressed in the window the focused button looks as the others do
// (a user who only clicks sees no marks); the first key press shows it, whatever key.
TEST_F(MenuKeyboard, TheFocusMarkShowsFromTheFirstKeyPressInTheWindow)
{
    QWidget* ardwen = qt_.ControlWidget(menuWindow_->Id(), f::Ardwen);
    ASSERT_TRUE(testsupport::FocusOn(ardwen));
    const QImage focusedUntouched = testsupport::GrabInPlace(ardwen);
    ardwen->clearFocus();
    ASSERT_TRUE(PumpUntil([&] { return !ardwen->hasFocus(); }));
    const QImage unfocused = testsupport::GrabInPlace(ardwen);
    EXPECT_TRUE(focusedUntouched == unfocused) << "the mark shows before any key was pressed";

    ASSERT_TRUE(testsupport::FocusOn(ardwen));
    QTest::keyClick(ardwen, Qt::Key_Shift);
    EXPECT_TRUE(PumpUntil([&] { return testsupport::GrabInPlace(ardwen) != unfocused; }));
}

// Alt+F then Escape leaves "File" holding the keyboard (Space would open it again):
// the bar shows it selected until a second Escape gives the keyboard back. The same
// for the title drawn in its own red letters.
TEST_F(MenuKeyboard, TheMenuBarShowsTheTitleThatHoldsTheKeyboard)
{
    auto* bar = qt_.WindowWidget(menuWindow_->Id())->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QWidget* ardwen = qt_.ControlWidget(menuWindow_->Id(), f::Ardwen);
    const struct {
        int field;
        Qt::Key accessKey;
    } titles[] = {{f::File, Qt::Key_F}, {f::Ordering, Qt::Key_O}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.field);
        QAction* title = qt_.MenuAction(menuWindow_->Id(), t.field);
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(testsupport::FocusOn(ardwen));
        const testsupport::TitleGrabs grabs = testsupport::GrabKeyboardMode(bar, title, t.accessKey);
        ASSERT_TRUE(grabs.heldKeyboard);
        EXPECT_TRUE(grabs.keyboardMode != grabs.before) << "the title holding the keyboard looks as before";
        EXPECT_TRUE(grabs.after == grabs.before) << "the title still looks selected once the bar let go";
    }
}
