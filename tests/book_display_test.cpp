// A book program on Qt's offscreen platform: the frame and a page as the user sees
// them, clicks reaching the procedures, a page keeping its proportions, and the
// keyboard focus each of the book's windows opens with.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "platform/display/DialogUnits.h"
#include "platform/display/QtDisplay.h"
#include "platform/os/Mci.h"
#include "platform/reports/PreviewWindow.h"
#include "platform/reports/ReportScreenPorts.h"
#include "platform/reports/ProgressWindow.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"
#include "support/FocusGrabs.h"
#include "support/QtTestLoop.h"
#include "support/SheetPages.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>

using namespace platform;
using testsupport::PumpUntil;

namespace {

// Runs book A with the Qt display in a temporary folder and closes it at the end.
class QtBook : public ::testing::Test {
protected:
    virtual const book::BookContent& Content() const { return book::BookA(); }

    void SetUp() override
    {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("quillery-qt-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        mci::UseRecordingDevice(true);
        rt::ResetClosingDown();
        display_ = std::make_unique<QtDisplay>(ReportScreenPorts());
        rt::SetDisplay(display_.get());
        rt::StartThread(
            [this] {
                exitCode_ = book::BookEntry(Content());
                exited_ = true;
            },
            8u << 20);
        ASSERT_TRUE(PumpUntil([this] { return (frame_ = openWindow(Content().frame.label)) != nullptr; }));
    }

    void TearDown() override
    {
        if (frame_ && !exited_)
            rt::InputClose(frame_->Id());
        EXPECT_TRUE(PumpUntil([this] { return exited_.load(); }));
        EXPECT_EQ(exitCode_.load(), 0);
        rt::WaitForThreads(10000);
        timers::UseManualClock(false);
        rt::SetDisplay(nullptr);
        display_.reset();
        testsupport::FlushDeferredDeletes();
        mci::UseRecordingDevice(false);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // An open window of `label` that the display shows.
    WindowPtr openWindow(const std::string& label) const
    {
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().label == label && w->IsOpen() && display_->WindowWidget(w->Id()))
                return w;
        return nullptr;
    }

    int openCount(const std::string& label) const
    {
        int n = 0;
        for (const WindowPtr& w : rt::Windows())
            n += w->Layout().label == label && w->IsOpen() && display_->WindowWidget(w->Id());
        return n;
    }

    void click(int toolbarField) const
    {
        qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), toolbarField))->click();
    }

    // Book A's page 1 and its closing page, opened from the toolbar as a user would.
    bool openPage1AndClosingPage(WindowPtr& page, WindowPtr& song) const
    {
        click(-10);
        click(-17);
        return PumpUntil([&] {
            page = openWindow("ardwenbk$ARDWN016");
            song = openWindow("ardwenbk$ARDWN051");
            return page && song;
        });
    }

    // Waits until `widget` has the keyboard focus.
    static bool focusOn(const QWidget* widget)
    {
        return widget && PumpUntil([&] { return QApplication::focusWidget() == widget; });
    }

    // What a user's Space does: the key goes to whatever has the focus.
    static void pressSpace()
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }

    std::unique_ptr<QtDisplay> display_;
    WindowPtr frame_;
    std::atomic<bool> exited_{false};
    std::atomic<int> exitCode_{-1};
    std::filesystem::path folder_, previous_;
};

}  // namespace

TEST_F(QtBook, FrameShowsTheToolbarAndAClickOpensThePage)
{
    QWidget* frame = display_->WindowWidget(frame_->Id());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Quillery");
    struct Button {
        int field;
        const char* text;
        Rect rect;
    };
    const Button buttons[] = {
        {-10, "1", {0, 0, 51, 23}}, {-15, "5", {204, 0, 51, 23}}, {-16, "6", {0, 23, 51, 23}},
        {-21, "7", {51, 23, 51, 23}}, {-20, "Exit", {255, 23, 62, 23}},
    };
    for (const Button& b : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), b.field));
        ASSERT_NE(button, nullptr) << b.field;
        EXPECT_EQ(button->text().toStdString(), b.text);
        EXPECT_EQ(button->geometry(), du::ToPixels(b.rect)) << b.field;
        EXPECT_EQ(button->font().family(), "Arial");
        EXPECT_TRUE(button->font().bold());
    }

    // A click on "1" arrives in the frame's accepted hook, which starts page 1.
    mci::ClearSentCommands();
    qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), -10))->click();
    WindowPtr page;
    ASSERT_TRUE(PumpUntil([&] { return (page = openWindow("ardwenbk$ARDWN016")) != nullptr; }));
    ASSERT_TRUE(PumpUntil([] { return mci::SentCommands().size() >= 4; }));
    EXPECT_EQ(mci::SentCommands().back(), "play Mp3");
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(display_->WindowWidget(page->Id())), nullptr);
}

// Page 2 of book A: a red lyric line over the picture, and the page keeping its
// proportions when the user makes it twice as large.
TEST_F(QtBook, PageDrawsItsLinesOverThePictureAndScalesWithTheWindow)
{
    qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), -11))->click();
    WindowPtr page;
    ASSERT_TRUE(PumpUntil([&] { return (page = openWindow("ardwenbk$ARDWN017")) != nullptr; }));
    const int id = page->Id();
    QWidget* picture = display_->ControlWidget(id, 5);
    QWidget* line = display_->ControlWidget(id, 3);
    QWidget* next = display_->ControlWidget(id, 6);
    ASSERT_TRUE(picture && line && next);
    ASSERT_TRUE(PumpUntil([&] { return line->isVisible() && picture->isVisible(); }));

    // The picture fills the window; the line is drawn in red over it.
    QWidget* contents = display_->WindowContents(id);
    const QImage grab = contents->grab().toImage();
    const QPoint pictureCentre = picture->mapTo(contents, picture->rect().center());
    const QColor pictureColour = grab.pixelColor(pictureCentre);
    EXPECT_NE(pictureColour, QColor(Qt::white));
    int redPixels = 0;
    const QRect lineRect(line->mapTo(contents, QPoint(0, 0)), line->size());
    for (int y = lineRect.top(); y <= lineRect.bottom(); ++y)
        for (int x = lineRect.left(); x <= lineRect.right(); ++x) {
            const QColor c = grab.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++redPixels;
        }
    EXPECT_GT(redPixels, 20);

    const QRect nextAtDesign = next->geometry();
    auto* sub = qobject_cast<QMdiSubWindow*>(display_->WindowWidget(id));
    ASSERT_NE(sub, nullptr);
    const QSize designed = contents->size();
    sub->resize(sub->size() + designed);  // the contents become twice as large
    ASSERT_TRUE(PumpUntil([&] {
        const QRect r = next->geometry();
        return std::abs(r.x() - 2 * nextAtDesign.x()) <= 3 && std::abs(r.width() - 2 * nextAtDesign.width()) <= 3;
    })) << next->geometry().x() << " vs " << nextAtDesign.x();
    sub->resize(sub->size() - designed);
    ASSERT_TRUE(PumpUntil([&] { return next->geometry() == nextAtDesign; }));
}

namespace {
class QtBookB : public QtBook {
protected:
    const book::BookContent& Content() const override { return book::BookB(); }
};
}  // namespace

// Book B's closing page: its lines in white on the dark-blue window, and no picture.
TEST_F(QtBookB, ClosingPageShowsWhiteLinesOnDarkBlue)
{
    qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), -17))->click();
    WindowPtr page;
    ASSERT_TRUE(PumpUntil([&] { return (page = openWindow("Bellmoorbk$BELMR051")) != nullptr; }));
    QWidget* contents = display_->WindowContents(page->Id());
    QWidget* line = display_->ControlWidget(page->Id(), 2);
    ASSERT_TRUE(contents && line);
    ASSERT_TRUE(PumpUntil([&] { return line->isVisible(); }));
    for (const ControlState& c : page->Controls())
        EXPECT_NE(c.kind, ControlKind::Picture);
    const QImage grab = contents->grab().toImage();
    const QRect lineRect(line->mapTo(contents, QPoint(0, 0)), line->size());
    int white = 0, darkBlue = 0;
    for (int y = lineRect.top(); y <= lineRect.bottom(); ++y)
        for (int x = lineRect.left(); x <= lineRect.right(); ++x) {
            const QColor c = grab.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 230 && c.blue() > 230)
                ++white;
            if (c == QColor(0x00, 0x40, 0x80))  // 0x00804000 as blue-green-red
                ++darkBlue;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(darkBlue, 20);
}

// --- the first focus ----------------------------------------------------------------
// Every window names its first field in its set-up, and the window is already shown
// by then: the display must hear of it and put the keyboard focus there.

// The frame's first field is none of its controls: no toolbar button has the focus,
// and Space starts nothing. A page's first field is its hidden button, which passes
// the focus on to Next; Space there opens the next page. The closing page's focus is
// on "The End", whose Space opens page 1 again.
TEST_F(QtBook, FrameAndPagesOpenWithTheFocusOnTheirFirstField)
{
    QMdiArea* area = display_->FrameArea(frame_->Id());
    ASSERT_TRUE(focusOn(area)) << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                       : QStringLiteral("nothing"));
    pressSpace();
    click(-11);  // page 2: the frame takes its clicks in order, so a page 1 would come first
    ASSERT_TRUE(PumpUntil([&] { return openWindow("ardwenbk$ARDWN017") != nullptr; }));
    EXPECT_EQ(openCount("ardwenbk$ARDWN016"), 0);

    click(-10);
    WindowPtr page1;
    ASSERT_TRUE(PumpUntil([&] { return (page1 = openWindow("ardwenbk$ARDWN016")) != nullptr; }));
    ASSERT_TRUE(focusOn(display_->ControlWidget(page1->Id(), 5)));  // Next
    pressSpace();
    ASSERT_TRUE(PumpUntil([&] { return openCount("ardwenbk$ARDWN017") == 2; }));

    click(-17);  // the music note: the closing page
    WindowPtr song;
    ASSERT_TRUE(PumpUntil([&] { return (song = openWindow("ardwenbk$ARDWN051")) != nullptr; }));
    ASSERT_TRUE(focusOn(display_->ControlWidget(song->Id(), 2)));  // "The End"
    pressSpace();
    EXPECT_TRUE(PumpUntil([&] { return openCount("ardwenbk$ARDWN016") == 2; }));
}

// The print chain's progress window opens with the focus on Cancel, and Space
// cancels that sheet: the next sheet's progress window follows. The preview opens
// with the focus on the sheet, where the keys move the page, not on Print.
TEST_F(QtBook, ProgressAndPreviewOpenWithTheirFirstFocus)
{
    timers::UseManualClock(true);  // each sheet waits for its step until the test moves the clock
    const auto& sheets = Content().sheets;
    click(-14);
    WindowPtr title;
    ASSERT_TRUE(PumpUntil([&] { return (title = openWindow(sheets[0].report.label)) != nullptr; }));
    ASSERT_TRUE(focusOn(display_->ControlWidget(title->Id(), ProgressWindow::Cancel)));
    pressSpace();
    WindowPtr sheet1;
    ASSERT_TRUE(PumpUntil([&] { return (sheet1 = openWindow(sheets[1].report.label)) != nullptr; }));
    EXPECT_FALSE(title->IsOpen());
    ASSERT_TRUE(focusOn(display_->ControlWidget(sheet1->Id(), ProgressWindow::Cancel)));

    timers::Advance(10);  // the step: the sheet is printed into its preview
    PreviewWindow* preview = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<PreviewWindow*>(w); p && p->isVisible())
                preview = p;
        return preview != nullptr;
    }));
    ASSERT_TRUE(PumpUntil([&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->isAncestorOf(preview->PageView());
    }));
    preview->ExitAction()->trigger();
    EXPECT_TRUE(PumpUntil([&] { return openWindow(sheets[2].report.label) != nullptr; }));
}

// --- spoken names -------------------------------------------------------------------

namespace {

// What a screen reader hears for a widget.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a ? a->text(QAccessible::Name) : QString();
}

bool hasWord(const QString& name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

}  // namespace

// Every control a user can reach in the frame's toolbar, a page and the closing page
// has a spoken name with a word in it: a control that shows only an icon or symbols
// says its tip or one plain word. What shows on screen stays as it is.
TEST_F(QtBook, EveryReachableControlHasASpokenName)
{
    WindowPtr page, song;
    ASSERT_TRUE(openPage1AndClosingPage(page, song));
    const struct {
        const WindowPtr& window;
        int field;
        const char* name;
        const char* text;  // what the control shows, unchanged
    } named[] = {
        {frame_, -10, "1", "1"},      {frame_, -14, "Print", ""}, {frame_, -17, "Song", ""},
        {frame_, -20, "Exit", "Exit"}, {page, 5, "Next", "Next"},  {page, 6, "Play", ">>"},
        {song, 2, "The End", "The End"}, {song, 3, "Play", ">>"},
    };
    for (const auto& n : named) {
        auto* button = qobject_cast<QAbstractButton*>(display_->ControlWidget(n.window->Id(), n.field));
        ASSERT_NE(button, nullptr) << n.field;
        EXPECT_EQ(spokenName(button), n.name) << n.field;
        EXPECT_EQ(button->text(), n.text) << n.field;
    }
    EXPECT_EQ(display_->ControlWidget(page->Id(), 6)->toolTip(), "Play");
    for (const WindowPtr& w : {frame_, page, song})
        for (const ControlState& c : w->Controls()) {
            QWidget* widget = display_->ControlWidget(w->Id(), c.field);
            if (widget && !widget->isHidden() && (widget->focusPolicy() & Qt::TabFocus)) {
                EXPECT_TRUE(hasWord(spokenName(widget))) << w->Layout().label << " field " << c.field << ": \""
                                                         << spokenName(widget).toStdString() << "\"";
            }
        }
}

// --- the focus a keyboard user sees, and the frame's window keys -----------------------

// The flat buttons over a page's picture and over the closing page's wallpaper, and
// the frame's raised toolbar buttons, show the focus mark when they hold the focus,
// once a key has been pressed in the frame: on white letters white dots over black,
// so that the mark shows on any picture.
TEST_F(QtBook, ButtonsShowTheFocusMarkOverPicturesAndInTheToolbar)
{
    WindowPtr page, song;
    ASSERT_TRUE(openPage1AndClosingPage(page, song));
    const struct {
        const WindowPtr& window;
        int field;
        bool flat;
    } buttons[] = {
        {page, 5, true},  {page, 6, true},      // Next, Play
        {song, 2, true},  {song, 3, true},      // The End, Play
        {frame_, -10, false}, {frame_, -20, false},  // "1", Exit in red
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.window->Layout().label + " field " + std::to_string(b.field));
        auto* button = qobject_cast<QAbstractButton*>(display_->ControlWidget(b.window->Id(), b.field));
        ASSERT_NE(button, nullptr);
        auto* push = qobject_cast<QPushButton*>(button);
        EXPECT_EQ(push && push->isFlat(), b.flat);
        const QRect place = button->geometry();
        const testsupport::FocusGrabs grabs = testsupport::GrabWithAndWithoutFocus(button);
        testsupport::ExpectFocusMark(grabs, button->palette().color(QPalette::ButtonText));
        EXPECT_EQ(button->geometry(), place);
    }
}

// The frame's menu bar shows "File" selected while it holds the keyboard after
// Alt+F and Escape, and as before once a second Escape has given the keyboard back.
TEST_F(QtBook, FrameMenuBarShowsTheTitleThatHoldsTheKeyboard)
{
    auto* bar = display_->WindowWidget(frame_->Id())->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* file = nullptr;
    for (QAction* title : bar->actions())
        if (title->text() == "&File")
            file = title;
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(focusOn(display_->FrameArea(frame_->Id())));
    const testsupport::TitleGrabs grabs = testsupport::GrabKeyboardMode(bar, file, Qt::Key_F);
    ASSERT_TRUE(grabs.heldKeyboard);
    EXPECT_TRUE(grabs.keyboardMode != grabs.before) << "the title holding the keyboard looks as before";
    EXPECT_TRUE(grabs.after == grabs.before) << "the title still looks selected once the bar let go";
}

// Ctrl+F6 and Ctrl+Shift+F6 step through the open pages, Ctrl+F4 closes the active
// one as its close box does: through its own loop, so its thread ends, and the other
// page stays open.
TEST_F(QtBook, CtrlF6StepsThroughThePagesAndCtrlF4ClosesTheActiveOne)
{
    QMdiArea* area = display_->FrameArea(frame_->Id());
    click(-10);
    WindowPtr page1, page2;
    ASSERT_TRUE(PumpUntil([&] { return (page1 = openWindow("ardwenbk$ARDWN016")) != nullptr; }));
    click(-11);
    ASSERT_TRUE(PumpUntil([&] { return (page2 = openWindow("ardwenbk$ARDWN017")) != nullptr; }));
    QWidget* sub1 = display_->WindowWidget(page1->Id());
    QWidget* sub2 = display_->WindowWidget(page2->Id());
    ASSERT_TRUE(PumpUntil([&] { return area->activeSubWindow() == sub2 && QApplication::focusWidget(); }));
    const int threadsWithBoth = rt::ReapThreads();

    // The keys go where the focus is, as a user's do: on a page, in the frame.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const struct {
        Qt::KeyboardModifiers modifiers;
        QWidget* active;
    } steps[] = {
        {Qt::ControlModifier, sub1},
        {Qt::ControlModifier | Qt::ShiftModifier, sub2},
        {Qt::ControlModifier, sub1},
    };
    for (const auto& step : steps) {
        press(Qt::Key_F6, step.modifiers);
        ASSERT_TRUE(PumpUntil([&] { return area->activeSubWindow() == step.active; }));
    }

    press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(PumpUntil([&] { return !page1->IsOpen(); }));
    EXPECT_TRUE(PumpUntil([&] { return rt::ReapThreads() == threadsWithBoth - 1; }));
    EXPECT_TRUE(PumpUntil([&] { return display_->WindowWidget(page1->Id()) == nullptr; }));
    EXPECT_TRUE(page2->IsOpen());
    EXPECT_TRUE(frame_->IsOpen());
    EXPECT_TRUE(PumpUntil([&] { return area->activeSubWindow() == display_->WindowWidget(page2->Id()); }));
}

// --- the frame's page area scrolls ----------------------------------------------------

namespace {
class QtEveryBook : public QtBook, public ::testing::WithParamInterface<char> {
protected:
    const book::BookContent& Content() const override { return testsupport::BookByLetter(GetParam()); }
};
}  // namespace

// A page is taller and wider than the frame's page area at the frame's own size:
// scroll bars show, and scrolled to their ends they bring Next and Play into view.
TEST_P(QtEveryBook, PageAreaScrollsToEveryControlOfAnOpenPage)
{
    const book::PageEntry& entry = Content().pages.front();
    QMdiArea* area = display_->FrameArea(frame_->Id());
    ASSERT_NE(area, nullptr);
    click(-10);
    WindowPtr page;
    ASSERT_TRUE(PumpUntil([&] { return (page = openWindow(entry.layout.label)) != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return area->verticalScrollBar()->isVisible(); }));
    QWidget* viewport = area->viewport();
    for (int field : {entry.nextField, entry.playField}) {
        QWidget* button = display_->ControlWidget(page->Id(), field);
        ASSERT_NE(button, nullptr) << field;
        const auto inView = [&] { return viewport->rect().contains(QRect(button->mapTo(viewport, QPoint(0, 0)), button->size())); };
        EXPECT_FALSE(inView()) << field << ": below the visible area before scrolling";
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setValue(bar->maximum());
        EXPECT_TRUE(PumpUntil(inView)) << field;
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setValue(bar->minimum());
    }
}

// At the frame's own size Tab brings each button it moves to wholly into view, even
// after the user has scrolled away; a control the mouse focuses scrolls nothing.
TEST_P(QtEveryBook, TabScrollsTheFocusedButtonIntoViewAndTheMouseScrollsNothing)
{
    const book::PageEntry& entry = Content().pages.front();
    QMdiArea* area = display_->FrameArea(frame_->Id());
    ASSERT_NE(area, nullptr);
    click(-10);
    WindowPtr page;
    ASSERT_TRUE(PumpUntil([&] { return (page = openWindow(entry.layout.label)) != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return area->verticalScrollBar()->isVisible(); }));
    QWidget* viewport = area->viewport();
    const auto inView = [viewport](const QWidget* w) {
        return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()));
    };
    const auto scrollHome = [area] {
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setValue(bar->minimum());
    };
    QWidget* next = display_->ControlWidget(page->Id(), entry.nextField);
    QWidget* play = display_->ControlWidget(page->Id(), entry.playField);
    ASSERT_TRUE(focusOn(next));  // the page's first field, before any key: nothing scrolled
    EXPECT_FALSE(inView(next));

    // Tab goes from Next to Play and back (the page's two buttons).
    for (QWidget* button : {play, next}) {
        SCOPED_TRACE(button == next ? "Next" : "Play");
        scrollHome();
        ASSERT_FALSE(inView(button));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(focusOn(button));
        EXPECT_TRUE(PumpUntil([&] { return inView(button); }));
    }

    scrollHome();
    play->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(focusOn(play));
    // A scroll would come as a queued call: every posted event has been handled.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->minimum());
    EXPECT_FALSE(inView(play));
}

INSTANTIATE_TEST_SUITE_P(Books, QtEveryBook, ::testing::Values('A', 'B', 'C', 'D'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });
