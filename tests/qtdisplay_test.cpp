// The Qt display on the offscreen platform, driven through the runtime the way the
// programs drive it: windows are prepared and opened on a runtime thread, the test's
// main thread is the GUI thread, and the user's input must come back as events in
// the queue of the thread that owns the window.

#include "platform/display/DialogUnits.h"
#include "platform/display/QtDisplay.h"
#include "platform/os/ProgramModule.h"
#include "platform/reports/PrintModule.h"
#include "platform/reports/ReportScreenPorts.h"
#include "platform/runtime/Runtime.h"
#include "support/OsFixtures.h"
#include "support/QtTestLoop.h"
#include "support/RuntimeThread.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>

namespace {

using namespace platform;
using testsupport::PumpUntil;
using testsupport::PumpUntilReady;
using testsupport::RuntimeThread;

// --- layouts ------------------------------------------------------------------------

ControlSpec Spec(ControlKind kind, int field, const std::string& text, Rect rect,
                 Placement placement = Placement::Client, int parent = 0)
{
    ControlSpec c;
    c.kind = kind;
    c.field = field;
    c.text = text;
    c.rect = rect;
    c.placement = placement;
    c.parent = parent;
    return c;
}

Font ArialBold(int size, Colour colour = kNoColour)
{
    return Font{"Arial", size, 700, colour};
}

WindowLayout FrameLayout()
{
    WindowLayout l;
    l.label = "test$FRAME";
    l.structure = "P1$APPFRAME";
    l.kind = WindowKind::AppFrame;
    l.caption = "Test Frame";
    l.rect = {-1, -1, 316, 216};
    l.toolbarHeight = 47;
    l.statusBar = true;
    l.wallpaper = "NoSuchWallpaper.jpg";

    ControlSpec file = Spec(ControlKind::Menu, -1, "&File", {}, Placement::MenuBar);
    ControlSpec setup = Spec(ControlKind::MenuItem, -2, "P&rint Setup...", {}, Placement::InMenu, -1);
    setup.message = "Setup Printer";
    setup.stdAction = stdaction::PrintSetup;
    ControlSpec separator = Spec(ControlKind::Separator, 0, "", {}, Placement::InMenu, -1);
    ControlSpec exit = Spec(ControlKind::MenuItem, -3, "E&xit", {}, Placement::InMenu, -1);
    exit.message = "Exit this application";
    exit.stdAction = stdaction::Close;
    ControlSpec windows = Spec(ControlKind::Menu, -22, "&Window", {}, Placement::MenuBar);
    windows.stdAction = stdaction::WindowList;
    ControlSpec tile = Spec(ControlKind::MenuItem, -4, "T&ile", {}, Placement::InMenu, -22);
    tile.stdAction = stdaction::Tile;

    ControlSpec one = Spec(ControlKind::Button, -10, "1", {0, 0, 51, 23}, Placement::Toolbar);
    one.font = ArialBold(14);
    ControlSpec two = Spec(ControlKind::Button, -11, "2", {51, 0, 51, 23}, Placement::Toolbar);
    two.font = ArialBold(14);
    ControlSpec print = Spec(ControlKind::Button, -14, "", {255, 0, 62, 23}, Placement::Toolbar);
    print.stockIcon = StockIcon::Print;

    l.controls = {file, setup, separator, exit, windows, tile, one, two, print};
    return l;
}

// A page: a lyric line over a picture that is not built in, and a button.
WindowLayout PageLayout()
{
    WindowLayout l;
    l.label = "test$PAGE";
    l.structure = "P1$WINDOW";
    l.kind = WindowKind::MdiChild;
    l.caption = "Test Page";
    l.rect = {-1, -1, 200, 140};

    ControlSpec hidden = Spec(ControlKind::Button, 1, "", {190, 2, 5, 5});
    hidden.hidden = true;
    ControlSpec line = Spec(ControlKind::String, 2, "Line one", {3, 12, 0, 0});
    line.font = ArialBold(28, kRed);
    ControlSpec picture = Spec(ControlKind::Picture, 3, "", {0, 0, 200, 140});
    picture.picture = "NoSuchPicture.jpg";
    ControlSpec next = Spec(ControlKind::Button, 4, "Next", {120, 100, 70, 30});
    next.font = ArialBold(14, kWhite);
    ControlSpec entry = Spec(ControlKind::Entry, 5, "", {10, 120, 80, 12});
    l.controls = {hidden, line, picture, next, entry};
    return l;
}

// --- pixels -------------------------------------------------------------------------

int CountPixels(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                ++n;
    return n;
}

// The message box on screen, if any.
QMessageBox* OpenMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// --- fixture ------------------------------------------------------------------------

class QtDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected pixel values below are for a 96-dpi screen, as offscreen is.
        ASSERT_DOUBLE_EQ(du::ScreenScale(), 1.0);
        // The reports' ports bring the printer and its set-up dialog.
        display_ = std::make_unique<QtDisplay>(ReportScreenPorts());
        rt::SetDisplay(display_.get());
        runtime_ = std::make_unique<RuntimeThread>();
    }

    void TearDown() override
    {
        runtime_.reset();  // releases its windows, ends the thread
        rt::SetDisplay(nullptr);
        display_.reset();
        testsupport::FlushDeferredDeletes();
        EXPECT_EQ(rt::ReapThreads(), 0);
    }

    // Opens on the runtime thread and waits until the display shows it.
    WindowPtr Show(const WindowLayout& layout, int focusField = 0)
    {
        WindowPtr w = runtime_->Open(layout, focusField);
        EXPECT_TRUE(PumpUntil([&] { return display_->WindowWidget(w->Id()) != nullptr; }));
        return w;
    }

    QWidget* ControlOf(const WindowPtr& w, int field) const
    {
        return display_->ControlWidget(w->Id(), field);
    }

    std::unique_ptr<QtDisplay> display_;
    std::unique_ptr<RuntimeThread> runtime_;
};

// --- what the user sees -------------------------------------------------------------

// The native window that `widget`'s window is transient for (what the window manager
// is told it stands over), and the native window of `widget`'s own window.
QWindow* TransientParentOf(QWidget* widget)
{
    QWindow* handle = widget ? widget->window()->windowHandle() : nullptr;
    return handle ? handle->transientParent() : nullptr;
}

QWindow* HandleOf(QWidget* widget)
{
    return widget ? widget->window()->windowHandle() : nullptr;
}

template <typename Dialog>
Dialog* VisibleDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Without the printer support module, Print Setup says so over the window that asked,
// and the thread that asked goes on once the user has read it. First of the suite: a
// process that has loaded the module keeps it.
TEST_F(QtDisplayTest, WithoutThePrinterModulePrintSetupSaysPrintingIsNotInstalled)
{
    if (printmodule::Module().LoadsForTest() > 0)
        GTEST_SKIP() << "the printer module is already loaded in this process (ctest runs each test alone)";
    ostest::TempDir noModule;
    printmodule::Module().SetFoldersForTest({noModule.Path()});
    WindowPtr frame = Show(FrameLayout());
    QWidget* frameWidget = display_->WindowWidget(frame->Id());
    ::testing::internal::CaptureStderr();
    std::future<int> setup = runtime_->Async<int>([id = frame->Id()] {
        rt::Display().StandardAction(id, stdaction::PrintSetup);
        return 0;
    });
    QMessageBox* box = nullptr;
    const bool shown = PumpUntil([&] { return (box = VisibleDialog<QMessageBox>()) != nullptr; });
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    EXPECT_EQ(box->windowTitle(), "Print Setup");
    EXPECT_EQ(box->text(), "Printing is not installed.");
    EXPECT_EQ(TransientParentOf(box), HandleOf(frameWidget));
    EXPECT_NE(said.find("printing is not installed: "), std::string::npos) << said;
    EXPECT_EQ(VisibleDialog<QPrintDialog>(), nullptr);
    box->defaultButton()->click();
    EXPECT_TRUE(PumpUntilReady(setup));
    printmodule::Module().SetFoldersForTest({QUILLERY_MODULES_DIR});
    printmodule::Module().ForgetMissingForTest();
}

TEST_F(QtDisplayTest, FrameAndPageShowTheModel)
{
    WindowPtr frame = Show(FrameLayout());
    WindowPtr page = Show(PageLayout());

    auto* main = qobject_cast<QMainWindow*>(display_->WindowWidget(frame->Id()));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Test Frame");
    EXPECT_EQ(display_->WindowContents(frame->Id())->size(), QSize(474, 351));
    EXPECT_NE(main->findChild<QStatusBar*>(), nullptr);

    const QList<QAction*> bar = main->menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), "&File");
    EXPECT_EQ(bar[1]->text(), "&Window");
    ASSERT_NE(bar[0]->menu(), nullptr);
    const QList<QAction*> file = bar[0]->menu()->actions();
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0]->text(), "P&rint Setup...");
    EXPECT_TRUE(file[1]->isSeparator());
    EXPECT_EQ(file[2]->text(), "E&xit");
    EXPECT_EQ(file[2]->statusTip(), "Exit this application");

    // Toolbar buttons at their dialog-unit places: 1.5 px across, 1.625 px down.
    const struct {
        int field;
        QString text;
        QRect pixels;
    } buttons[] = {
        {-10, "1", QRect(0, 0, 77, 37)},
        {-11, "2", QRect(77, 0, 76, 37)},
        {-14, "", QRect(383, 0, 93, 37)},
    };
    for (const auto& b : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(ControlOf(frame, b.field));
        ASSERT_NE(button, nullptr) << b.field;
        EXPECT_EQ(button->text(), b.text) << b.field;
        EXPECT_EQ(button->geometry(), b.pixels) << b.field;
        EXPECT_TRUE(button->isVisible()) << b.field;
        EXPECT_EQ(button->parentWidget()->height(), 76) << "toolbar strip of 47 units";
    }
    const QFont font = ControlOf(frame, -10)->font();
    EXPECT_EQ(font.families().value(0), "Arial");
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Bold);
    auto* print = qobject_cast<QAbstractButton*>(ControlOf(frame, -14));
    EXPECT_FALSE(print->icon().isNull());
    EXPECT_EQ(print->accessibleName(), "Print");

    // The page opens inside the frame.
    auto* sub = qobject_cast<QMdiSubWindow*>(display_->WindowWidget(page->Id()));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(display_->FrameArea(frame->Id())->subWindowList().contains(sub));
    EXPECT_EQ(sub->windowTitle(), "Test Page");
    EXPECT_EQ(display_->WindowContents(page->Id())->size(), QSize(300, 228));

    QWidget* hidden = ControlOf(page, 1);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());

    auto* line = qobject_cast<QLabel*>(ControlOf(page, 2));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "Line one");
    EXPECT_EQ(line->accessibleName(), "Line one");
    EXPECT_EQ(line->pos(), QPoint(5, 20));
    EXPECT_EQ(line->size(), line->sizeHint()) << "no size set: it takes the size of its text";

    QWidget* picture = ControlOf(page, 3);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 300, 228));
    auto* next = qobject_cast<QPushButton*>(ControlOf(page, 4));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->geometry(), QRect(180, 163, 105, 48));
    EXPECT_EQ(next->accessibleName(), "Next");

    // The picture is declared after the line, yet lies under everything.
    const QObjectList stack = picture->parentWidget()->children();
    EXPECT_LT(stack.indexOf(picture), stack.indexOf(line));
    EXPECT_LT(stack.indexOf(picture), stack.indexOf(next));
}

TEST_F(QtDisplayTest, GrabShowsTheLyricLineInItsColourOverThePicture)
{
    Show(FrameLayout());
    WindowPtr page = Show(PageLayout());
    QWidget* line = ControlOf(page, 2);
    QWidget* picture = ControlOf(page, 3);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(picture, nullptr);
    const QImage image = line->parentWidget()->grab().toImage();

    // The placeholder of the missing picture, away from the line and the button.
    const QColor pictureColour = image.pixelColor(picture->geometry().bottomLeft() + QPoint(8, -8));
    ASSERT_NE(pictureColour.rgb(), QColor(Qt::red).rgb());
    // Inside the line's box: red letters, and between them the picture, not a background.
    EXPECT_GT(CountPixels(image, line->geometry(), Qt::red), 30);
    EXPECT_GT(CountPixels(image, line->geometry(), pictureColour), 30);
}

TEST_F(QtDisplayTest, TextTakesItsOwnColourElseTheWindowFontColourElseTheDefault)
{
    const QColor defaultText = QApplication::palette().color(QPalette::WindowText);
    const struct {
        const char* what;
        Colour windowColour;
        Colour ownColour;
        QColor expected;
    } cases[] = {
        {"own colour", kWhite, kRed, QColor(Qt::red)},
        {"window font colour", kWhite, kNoColour, QColor(Qt::white)},
        {"neither: the default", kNoColour, kNoColour, defaultText},
    };
    for (const auto& c : cases) {
        WindowLayout l;
        l.kind = WindowKind::Window;
        l.caption = c.what;
        l.rect = {-1, -1, 120, 60};
        l.background = 0x00804000;  // dark blue
        l.font.colour = c.windowColour;
        ControlSpec text = Spec(ControlKind::String, 1, "MWMW", {4, 4, 0, 0});
        text.font = ArialBold(26, c.ownColour);
        l.controls = {text};

        WindowPtr w = Show(l);
        QWidget* label = ControlOf(w, 1);
        ASSERT_NE(label, nullptr) << c.what;
        const QImage image = label->parentWidget()->grab().toImage();
        EXPECT_GT(CountPixels(image, label->geometry(), c.expected), 30) << c.what;
        EXPECT_GT(CountPixels(image, label->geometry(), QColor(0x00, 0x40, 0x80)), 30)
            << c.what << ": the window's background shows around the letters";
        runtime_->Release(w);
    }
}

TEST_F(QtDisplayTest, MenuTitleShowsItsOwnFontColour)
{
    WindowLayout l;
    l.kind = WindowKind::Window;
    l.rect = {-1, -1, 200, 80};
    ControlSpec file = Spec(ControlKind::Menu, 1, "&File", {}, Placement::MenuBar);
    ControlSpec ordering = Spec(ControlKind::Menu, 2, "&Ordering", {}, Placement::MenuBar);
    ordering.font = Font{"Arial", 9, 700, kRed};
    ControlSpec item = Spec(ControlKind::MenuItem, 3, "Online", {}, Placement::InMenu, 2);
    l.controls = {file, ordering, item};
    WindowPtr w = Show(l);

    auto* main = qobject_cast<QMainWindow*>(display_->WindowWidget(w->Id()));
    ASSERT_NE(main, nullptr);
    QMenuBar* bar = main->menuBar();
    const QImage image = bar->grab().toImage();
    const QRect fileRect = bar->actionGeometry(bar->actions().value(0));
    const QRect orderingRect = bar->actionGeometry(bar->actions().value(1));
    EXPECT_EQ(CountPixels(image, fileRect, Qt::red), 0);
    EXPECT_GT(CountPixels(image, orderingRect, Qt::red), 5);
}

// --- what the user does -------------------------------------------------------------

TEST_F(QtDisplayTest, UserInputArrivesInTheOwningThreadsQueue)
{
    WindowPtr frame = Show(FrameLayout());
    WindowPtr page = Show(PageLayout());
    runtime_->Run<bool>([page] {
        for (int key : {key::MouseLeft, key::MouseRight, key::MouseLeft2, key::Escape, key::Enter})
            page->Alert(key);
        return true;
    });
    auto* sub = qobject_cast<QMdiSubWindow*>(display_->WindowWidget(page->Id()));
    ASSERT_NE(sub, nullptr);
    QWidget* line = ControlOf(page, 2);
    auto* next = qobject_cast<QAbstractButton*>(ControlOf(page, 4));
    auto* two = qobject_cast<QAbstractButton*>(ControlOf(frame, -11));
    QAction* tile = display_->MenuAction(frame->Id(), -4);
    QWidget* entry = ControlOf(page, 5);
    ASSERT_TRUE(line && next && two && tile && entry);

    const struct {
        const char* what;
        std::function<void()> act;
        int window;
        int event;
        int field;
        int keyCode;
    } cases[] = {
        {"toolbar button", [&] { two->click(); }, frame->Id(), event::Accepted, -11, -1},
        {"menu item", [&] { tile->trigger(); }, frame->Id(), event::Accepted, -4, -1},
        {"page button", [&] { QTest::mouseClick(next, Qt::LeftButton); }, page->Id(), event::Accepted, 4, -1},
        {"click on a lyric line", [&] { QTest::mouseClick(line, Qt::LeftButton); }, page->Id(),
         event::AlertKey, 0, key::MouseLeft},
        {"right click", [&] { QTest::mouseClick(line, Qt::RightButton); }, page->Id(), event::AlertKey, 0,
         key::MouseRight},
        {"double click", [&] { QTest::mouseDClick(line, Qt::LeftButton); }, page->Id(), event::AlertKey, 0,
         key::MouseLeft2},
        {"escape", [&] { QTest::keyClick(next, Qt::Key_Escape); }, page->Id(), event::AlertKey, 0, key::Escape},
        {"enter", [&] { QTest::keyClick(next, Qt::Key_Return); }, page->Id(), event::AlertKey, 0, key::Enter},
        {"typing into an entry",
         [&] {
             QTest::keyClicks(entry, "abc");
             QTest::keyClick(entry, Qt::Key_Return);
         },
         page->Id(), event::Accepted, 5, -1},
        {"close box", [&] { sub->close(); }, page->Id(), event::CloseWindow, 0, -1},
    };
    for (const auto& c : cases) {
        std::future<Event> pending = runtime_->WaitEvent(c.window, c.event, c.keyCode);
        c.act();
        const Event e = RuntimeThread::Await(pending, c.window);
        EXPECT_EQ(e.event, c.event) << c.what;
        EXPECT_EQ(e.field, c.field) << c.what;
        if (c.keyCode >= 0) {
            EXPECT_EQ(e.keyCode, c.keyCode) << c.what;
        }
    }
    EXPECT_EQ(page->Text(5), "abc") << "what the user typed is the control's text";
    // Closing by the user only asked: the window stays until the runtime lets it go.
    EXPECT_EQ(display_->WindowWidget(page->Id()), sub);
    EXPECT_TRUE(sub->isVisible());
}

TEST_F(QtDisplayTest, WindowThatLosesTheFocusIsReported)
{
    WindowLayout l;
    l.kind = WindowKind::Window;
    l.rect = {-1, -1, 100, 50};
    WindowPtr first = Show(l);
    QWidget* top = display_->WindowWidget(first->Id());
    ASSERT_TRUE(PumpUntil([&] { return top->isActiveWindow(); }));
    Show(l);  // the new window takes the focus; the event waits in the owner's queue
    std::future<Event> lost = runtime_->WaitEvent(first->Id(), event::LoseFocus);
    EXPECT_EQ(RuntimeThread::Await(lost, first->Id()).event, event::LoseFocus);
}

TEST_F(QtDisplayTest, WindowMenuListsTheChildWindows)
{
    WindowPtr frame = Show(FrameLayout());
    Show(PageLayout());
    QAction* windowMenu = display_->MenuAction(frame->Id(), -22);
    ASSERT_TRUE(windowMenu && windowMenu->menu());
    QMenu* menu = windowMenu->menu();
    for (int opened = 0; opened < 2; ++opened) {  // built afresh each time, not piled up
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        EXPECT_EQ(texts, QStringList({"T&ile", "&1 Test Page"}));
    }
}

TEST_F(QtDisplayTest, ResizingByTheUserReachesTheModelInDialogUnits)
{
    Show(FrameLayout());
    WindowPtr page = Show(PageLayout());
    QWidget* sub = display_->WindowWidget(page->Id());
    std::future<Event> sized = runtime_->WaitEvent(page->Id(), event::Sized);
    sub->resize(sub->size() + QSize(150, 130));  // the page's inside: 450 x 358 px
    EXPECT_EQ(RuntimeThread::Await(sized, page->Id()).event, event::Sized);
    const Rect rect = page->WindowRect();
    EXPECT_EQ(rect.w, 300);
    EXPECT_EQ(rect.h, 220);
}

TEST_F(QtDisplayTest, FocusFieldHasTheFocusWhenTheWindowOpens)
{
    Show(FrameLayout());
    WindowPtr page = Show(PageLayout(), 4);
    EXPECT_EQ(display_->WindowWidget(page->Id())->focusWidget(), ControlOf(page, 4));
}

// Procedures name the focus after the window is shown, and may move it later: each
// change reaches the display. A control that cannot take the focus passes it on in
// field order. A child window standing behind another is not brought forward by its
// program's focus; it takes that focus when the user brings it forward.
TEST_F(QtDisplayTest, FocusChangesAfterOpeningReachTheDisplay)
{
    WindowPtr frame = Show(FrameLayout());
    WindowPtr page = Show(PageLayout());
    const struct {
        int field;
        int disabled;  // a field made disabled first (0: none)
        int expected;
    } cases[] = {
        {5, 0, 5},  // the entry
        {1, 0, 4},  // the hidden button: past the line and the picture to Next
        {4, 4, 5},  // Next, disabled: the entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        runtime_->Run<bool>([&] {
            for (int field : {4, 5})
                page->SetDisabled(field, field == c.disabled);
            page->SetFocusField(c.field);
            return true;
        });
        EXPECT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == ControlOf(page, c.expected); }));
    }

    WindowPtr front = Show(PageLayout());
    QMdiArea* area = display_->FrameArea(frame->Id());
    auto* behind = qobject_cast<QMdiSubWindow*>(display_->WindowWidget(page->Id()));
    ASSERT_TRUE(area && behind);
    ASSERT_TRUE(PumpUntil([&] { return area->activeSubWindow() == display_->WindowWidget(front->Id()); }));
    runtime_->Run<bool>([&] {
        page->SetDisabled(4, false);
        page->SetFocusField(4);
        page->SetText(2, "Line two");  // shown after the focus change: the display has had both
        return true;
    });
    ASSERT_TRUE(PumpUntil([&] { return qobject_cast<QLabel*>(ControlOf(page, 2))->text() == "Line two"; }));
    EXPECT_EQ(area->activeSubWindow(), display_->WindowWidget(front->Id()));
    area->setActiveSubWindow(behind);
    EXPECT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == ControlOf(page, 4); }));
}

TEST_F(QtDisplayTest, ChildWindowWithoutAFrameStandsOnTheDesktop)
{
    WindowPtr page = Show(PageLayout());
    QWidget* top = display_->WindowWidget(page->Id());
    EXPECT_NE(qobject_cast<QMainWindow*>(top), nullptr);
    EXPECT_TRUE(top->isWindow());
    EXPECT_EQ(display_->WindowContents(page->Id())->size(), QSize(300, 228));
}

// --- what the runtime changes -------------------------------------------------------

TEST_F(QtDisplayTest, ControlAndWindowChangesShowOnTheWidgets)
{
    Show(FrameLayout());
    WindowPtr page = Show(PageLayout());
    auto* line = qobject_cast<QLabel*>(ControlOf(page, 2));
    auto* next = qobject_cast<QAbstractButton*>(ControlOf(page, 4));
    QWidget* hidden = ControlOf(page, 1);
    const int lineWidth = line->width();

    runtime_->Run<bool>([page] {
        page->SetRect(4, {10, 10, 60, 20});
        page->SetText(4, "Again");
        page->SetDisabled(4, true);
        page->SetText(2, "A much longer line");
        page->SetHidden(1, false);
        page->SetCaption("Renamed");
        return true;
    });
    QWidget* sub = display_->WindowWidget(page->Id());
    ASSERT_TRUE(PumpUntil([&] { return sub->windowTitle() == "Renamed"; }));
    EXPECT_EQ(next->geometry(), QRect(15, 16, 90, 33));
    EXPECT_EQ(next->text(), "Again");
    EXPECT_EQ(next->accessibleName(), "Again");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(line->text(), "A much longer line");
    EXPECT_GT(line->width(), lineWidth) << "a line without a size grows with its text";
    EXPECT_TRUE(hidden->isVisible());

    runtime_->Run<bool>([page] {
        page->SetHidden(2, true);
        page->SetCaption("Hidden line");
        return true;
    });
    ASSERT_TRUE(PumpUntil([&] { return sub->windowTitle() == "Hidden line"; }));
    EXPECT_FALSE(line->isVisible());
}

TEST_F(QtDisplayTest, ReleasedWindowLeavesTheScreen)
{
    WindowPtr frame = Show(FrameLayout());
    WindowPtr page = Show(PageLayout());
    QPointer<QWidget> sub = display_->WindowWidget(page->Id());
    runtime_->Release(page);
    ASSERT_TRUE(PumpUntil([&] { return display_->WindowWidget(page->Id()) == nullptr; }));
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(display_->FrameArea(frame->Id())->subWindowList().isEmpty());
}

TEST_F(QtDisplayTest, TileAndCascadeArrangeTheFramesChildren)
{
    WindowPtr frame = Show(FrameLayout());
    WindowPtr first = Show(PageLayout());
    WindowPtr second = Show(PageLayout());
    QMdiArea* area = display_->FrameArea(frame->Id());
    QWidget* a = display_->WindowWidget(first->Id());
    QWidget* b = display_->WindowWidget(second->Id());

    runtime_->Run<bool>([frame] {
        rt::Display().StandardAction(frame->Id(), stdaction::Tile);
        return true;
    });
    EXPECT_FALSE(a->geometry().intersects(b->geometry()));
    EXPECT_TRUE(area->viewport()->rect().contains(a->geometry()));
    EXPECT_TRUE(area->viewport()->rect().contains(b->geometry()));

    // Cascading from a child window arranges its frame's children.
    runtime_->Run<bool>([second] {
        rt::Display().StandardAction(second->Id(), stdaction::Cascade);
        return true;
    });
    EXPECT_TRUE(a->geometry().intersects(b->geometry()));
    EXPECT_NE(a->pos(), b->pos());
}

TEST_F(QtDisplayTest, ProcedureThreadsWithSmallStacksUseTheDisplay)
{
    // Procedure threads ask for 25,000 bytes: everything the display does for them
    // on their side (copying snapshots, posting, waiting) must fit.
    runtime_.reset();  // one runtime thread at a time: Stop waits for all of them
    runtime_ = std::make_unique<RuntimeThread>(25000);
    WindowPtr page = Show(PageLayout());
    runtime_->Run<bool>([page] {
        page->SetText(4, "Small");
        return true;
    });
    auto* next = qobject_cast<QAbstractButton*>(ControlOf(page, 4));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return next->text() == "Small"; }));

    std::future<int> answer = runtime_->Async<int>([] {
        MessageBoxRequest r;
        r.text = "From a small stack";
        return rt::Display().MessageBox(r);
    });
    QMessageBox* box = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (box = OpenMessageBox()) != nullptr; }));
    box->defaultButton()->click();
    ASSERT_TRUE(PumpUntilReady(answer));
    EXPECT_EQ(answer.get(), 1);
    runtime_->Release(page);
    EXPECT_TRUE(PumpUntil([&] { return display_->WindowWidget(page->Id()) == nullptr; }));
}

// --- questions to the user ----------------------------------------------------------

TEST_F(QtDisplayTest, MessageBoxAnswerReachesTheWaitingThread)
{
    const struct {
        std::vector<std::string> buttons;
        int defaultButton;
        QStringList shown;
        int answer;  // pressing the default button
    } cases[] = {
        {{"Yes", "No", "Cancel"}, 2, {"Yes", "No", "Cancel"}, 2},
        {{}, 1, {"OK"}, 1},
    };
    for (const auto& c : cases) {
        MessageBoxRequest request;
        request.caption = "Procedure not defined";
        request.text = "The Procedure Page9|has not been defined.";
        request.icon = MessageIcon::Exclamation;
        request.buttons = c.buttons;
        request.defaultButton = c.defaultButton;
        std::future<int> answer = runtime_->Async<int>([request] { return rt::Display().MessageBox(request); });

        QMessageBox* box = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (box = OpenMessageBox()) != nullptr; }));
        EXPECT_EQ(box->windowTitle(), "Procedure not defined");
        EXPECT_EQ(box->text(), "The Procedure Page9\nhas not been defined.");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        QStringList shown;
        for (QAbstractButton* b : box->buttons())
            shown << b->text().remove(u'&');
        shown.sort();
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(shown, expected);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text().remove(u'&'), c.shown.value(c.defaultButton - 1));
        EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
            << "the thread waits for the user";

        box->defaultButton()->click();
        ASSERT_TRUE(PumpUntilReady(answer));
        EXPECT_EQ(answer.get(), c.answer);
        EXPECT_TRUE(PumpUntil([] { return OpenMessageBox() == nullptr; }));
    }
}

TEST_F(QtDisplayTest, CancelPendingRequestsReleasesTheWaitingThreads)
{
    WindowPtr frame = Show(FrameLayout());
    struct Case {
        const char* what;
        std::function<int()> request;
        std::function<QWidget*()> find;
        int cancelAnswer;
    };
    std::vector<Case> cases = {
        {"message box",
         [] {
             MessageBoxRequest r;
             r.caption = "Question";
             r.buttons = {"Yes", "No", "Cancel"};
             return rt::Display().MessageBox(r);
         },
         [] { return static_cast<QWidget*>(OpenMessageBox()); }, 3},
    };
#if !defined(__SANITIZE_THREAD__)
    // Qt's print dialog starts a file-system watcher thread whose hand-offs go
    // through Qt's own futex locks, which ThreadSanitizer cannot see: it reports
    // races inside Qt there. The plain and address builds cover this case.
    cases.push_back({"printer set-up",
                     [id = frame->Id()] {
                         rt::Display().StandardAction(id, stdaction::PrintSetup);
                         return 0;  // it answers nothing: that it returns is the point
                     },
                     [] {
                         for (QWidget* w : QApplication::topLevelWidgets())
                             if (qobject_cast<QPrintDialog*>(w) && w->isVisible())
                                 return w;
                         return static_cast<QWidget*>(nullptr);
                     },
                     0});
#endif
    for (const auto& c : cases) {
        std::future<int> answer = runtime_->Async<int>(c.request);
        QWidget* dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (dialog = c.find()) != nullptr; })) << c.what;
        EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << c.what;

        // Cancelled from another thread, as the runtime does when the program ends;
        // the waiting thread goes on without the GUI thread's help.
        std::thread([this] { display_->CancelPendingRequests(); }).join();
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready) << c.what;
        EXPECT_EQ(answer.get(), c.cancelAnswer) << c.what;
        EXPECT_TRUE(PumpUntil([&] { return c.find() == nullptr; })) << c.what << " closes";
    }
}

// A program that does not print (the menu) gives its display no printer: the printer
// set-up action returns at once and shows nothing, and there is no printer to pick.
TEST_F(QtDisplayTest, WithoutThePrinterPortsPrinterSetUpReturnsAtOnce)
{
    WindowPtr frame = Show(FrameLayout());
    rt::SetDisplay(nullptr);
    QtDisplay plain;
    rt::SetDisplay(&plain);
    std::future<int> done = runtime_->Async<int>([id = frame->Id()] {
        rt::Display().StandardAction(id, stdaction::PrintSetup);
        return 1;
    });
    ASSERT_TRUE(PumpUntilReady(done));
    EXPECT_EQ(done.get(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QPrintDialog*>(w), nullptr);
    EXPECT_EQ(plain.ChosenPrinter(), nullptr);
    EXPECT_NE(display_->ChosenPrinter(), nullptr);
    rt::SetDisplay(display_.get());
}

// --- whose windows they are -----------------------------------------------------------

// A window of its own on the desktop, as the menu window, a notice or a viewer is.
WindowLayout DesktopLayout(const std::string& label)
{
    WindowLayout l;
    l.label = label;
    l.structure = "P1$WINDOW";
    l.kind = WindowKind::Window;
    l.rect = {-1, -1, 120, 60};
    l.controls = {Spec(ControlKind::Button, 1, "OK", {40, 20, 40, 14})};
    return l;
}

// Each window and dialog on the desktop stands over the window that opened it, so
// that a window manager keeps it above that one and a tiling one floats it: a window
// opened inside another's loop (the document viewer over the menu), a window of a
// thread started from a window (a notice), the boxes each of them asks for, and the
// boxes and printer set-up of a page, which stand over its frame.
TEST_F(QtDisplayTest, SecondaryWindowsAndDialogsStandOverTheWindowThatOpenedThem)
{
    WindowPtr main = Show(DesktopLayout("test$MAIN"));
    QWidget* mainWidget = display_->WindowWidget(main->Id());
    EXPECT_EQ(TransientParentOf(mainWidget), nullptr) << "a program's main window stands alone";

    WindowPtr viewer = Show(DesktopLayout("test$VIEWER"));
    EXPECT_EQ(main->Snapshot().ownerWindow, 0);
    EXPECT_EQ(viewer->Snapshot().ownerWindow, main->Id());
    EXPECT_EQ(TransientParentOf(display_->WindowWidget(viewer->Id())), HandleOf(mainWidget));
    // A box the viewer's thread asks for stands over the viewer, the newest window.
    std::future<int> viewerBox = runtime_->Async<int>([] { return rt::Display().MessageBox({}); });
    QMessageBox* box = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (box = VisibleDialog<QMessageBox>()) != nullptr; }));
    EXPECT_EQ(TransientParentOf(box), HandleOf(display_->WindowWidget(viewer->Id())));
    EXPECT_TRUE(display_->WindowWidget(viewer->Id())->isEnabled()) << "the box blocks no window";
    box->defaultButton()->click();
    ASSERT_TRUE(PumpUntilReady(viewerBox));
    runtime_->Release(viewer);

    // A notice: a thread of its own, started while the main window is open.
    std::promise<int> noticeOpened;
    std::future<int> noticeId = noticeOpened.get_future();
    std::promise<int> noticeAnswered;
    std::future<int> noticeBox = noticeAnswered.get_future();
    runtime_->Run<int>([&] {
        return rt::StartThread(
            [&] {
                WindowPtr notice = rt::Prepare(DesktopLayout("test$NOTICE"));
                notice->Open();
                noticeOpened.set_value(notice->Id());
                noticeAnswered.set_value(rt::Display().MessageBox({}));
                rt::Release(notice);
            },
            1u << 20);
    });
    ASSERT_TRUE(PumpUntilReady(noticeId));
    const int notice = noticeId.get();
    ASSERT_TRUE(PumpUntil([&] { return display_->WindowWidget(notice) != nullptr; }));
    EXPECT_EQ(TransientParentOf(display_->WindowWidget(notice)), HandleOf(mainWidget));
    ASSERT_TRUE(PumpUntil([&] { return (box = VisibleDialog<QMessageBox>()) != nullptr; }));
    EXPECT_EQ(TransientParentOf(box), HandleOf(display_->WindowWidget(notice)));
    box->defaultButton()->click();
    ASSERT_TRUE(PumpUntilReady(noticeBox));

    // A page's box and the frame's printer set-up stand over the frame.
    WindowPtr frame = Show(FrameLayout());
    WindowPtr page = Show(PageLayout());
    QWidget* frameWidget = display_->WindowWidget(frame->Id());
    std::future<int> pageBox = runtime_->Async<int>([] { return rt::Display().MessageBox({}); });
    ASSERT_TRUE(PumpUntil([&] { return (box = VisibleDialog<QMessageBox>()) != nullptr; }));
    EXPECT_EQ(TransientParentOf(box), HandleOf(frameWidget));
    box->defaultButton()->click();
    ASSERT_TRUE(PumpUntilReady(pageBox));
#if !defined(__SANITIZE_THREAD__)
    // (Qt's print dialog: see CancelPendingRequestsReleasesTheWaitingThreads.)
    std::future<int> setup = runtime_->Async<int>([id = frame->Id()] {
        rt::Display().StandardAction(id, stdaction::PrintSetup);
        return 0;
    });
    QPrintDialog* printSetup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (printSetup = VisibleDialog<QPrintDialog>()) != nullptr; }));
    EXPECT_EQ(TransientParentOf(printSetup), HandleOf(frameWidget));
    printSetup->reject();
    ASSERT_TRUE(PumpUntilReady(setup));
#endif
}

TEST_F(QtDisplayTest, DestroyingTheDisplayClosesEveryDialogAndReleasesItsThread)
{
    const auto openBoxes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<QMessageBox*>(w) && w->isVisible();
        return n;
    };
    const auto ask = [](std::string caption) {
        return std::function<int()>([caption] {
            MessageBoxRequest r;
            r.caption = caption;
            r.buttons = {"Yes", "No"};
            return rt::Display().MessageBox(r);
        });
    };
    // Two boxes open at once, each waited on by a thread of its own.
    std::future<int> first = runtime_->Async<int>(ask("First"));
    ASSERT_TRUE(PumpUntil([&] { return openBoxes() == 1; }));
    std::future<int> second = std::async(std::launch::async, ask("Second"));
    ASSERT_TRUE(PumpUntil([&] { return openBoxes() == 2; }));

    display_.reset();
    for (std::future<int>* answer : {&first, &second}) {
        ASSERT_EQ(answer->wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_EQ(answer->get(), 2) << "the cancel answer: the last button";
    }
    EXPECT_EQ(openBoxes(), 0) << "the display closes its dialogs as it goes";
}

}  // namespace
