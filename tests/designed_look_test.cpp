// The windows as designed whatever the desktop's theme: a dark colour scheme or a
// larger font given by the desktop (as a platform theme gives them: for the whole
// application and again for kinds of widgets) changes no pixel of the menu window,
// the copyright notice, or the book frame with page 1 in it, whether the theme is
// there when the program starts or changes while it runs. Set QUILLERY_GRAB_DIR to
// keep the grabs as PNG files.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "menu/MainWindow.h"
#include "menu/MenuProgram.h"
#include "platform/display/DesignedLook.h"
#include "platform/display/QtDisplay.h"
#include "platform/display/QtWindowView.h"
#include "platform/display/WallpaperMdiArea.h"
#include "platform/os/Mci.h"
#include "platform/reports/ReportScreenPorts.h"
#include "platform/runtime/Runtime.h"
#include "support/ProgramHarness.h"
#include "support/QtTestLoop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace platform;
using testing_support::ProgramHarness;
using testsupport::PumpUntil;
namespace f = menu::mainfield;

namespace {

// What a dark colour scheme gives: light text on dark faces and fields.
QPalette darkPalette()
{
    QPalette p(QColor(50, 50, 50), QColor(35, 35, 35));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText})
        p.setColor(role, QColor(240, 240, 240));
    p.setColor(QPalette::Base, QColor(25, 25, 25));
    p.setColor(QPalette::Highlight, QColor(60, 90, 160));
    return p;
}

// The kinds of widgets a platform theme gives palettes and fonts of their own.
constexpr const char* kThemedKinds[] = {"QAbstractButton", "QToolButton", "QLabel", "QMenuBar", "QMenu"};

void actAsDarkTheme()
{
    QApplication::setPalette(darkPalette());
    for (const char* kind : kThemedKinds)
        QApplication::setPalette(darkPalette(), kind);
}

void actAsLargeFontTheme()
{
    const QFont large(QStringLiteral("Sans Serif"), 16);
    QApplication::setFont(large);
    for (const char* kind : kThemedKinds)
        QApplication::setFont(large, kind);
}

WindowPtr shownWindow(QtDisplay& qt, const std::string& label)
{
    WindowPtr shown;
    PumpUntil([&] {
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().label == label && w->IsOpen() && qt.WindowWidget(w->Id()) &&
                qt.WindowWidget(w->Id())->isVisible())
                shown = w;
        return shown != nullptr;
    });
    return shown;
}

struct Grabs {
    QImage menu, notice, frame;
};

void keep(const Grabs& grabs, const char* run)
{
    const char* dir = std::getenv("QUILLERY_GRAB_DIR");
    if (!dir)
        return;
    const QString prefix = QString::fromUtf8(dir) + "/" + run + "-";
    grabs.menu.save(prefix + "menu.png");
    grabs.notice.save(prefix + "notice.png");
    grabs.frame.save(prefix + "frame.png");
}

// Every text of `window` stands whole in its control: a button's beside its icon.
void expectEveryTextFits(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        int room = w->width();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text().remove(u'&');
            if (!button->icon().isNull())
                room -= button->iconSize().width();
        }
        if (text.isEmpty() || !w->isVisible())
            continue;
        const QFontMetrics metrics(w->font());
        EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
    }
}

// Lets the windows finish what they do after showing (the frame's page area sets its
// scroll bars once the page stands in it), so that two runs are grabbed alike.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Runs the menu (with a notice open) and book A (with page 1 open) on the Qt display
// and grabs their windows; `meanwhile` runs once each program's windows are shown,
// and they are grabbed again once it has done its part.
Grabs grabTheWindows(const std::function<void()>& meanwhile = {})
{
    Grabs grabs;
    mci::UseRecordingDevice(true);
    {
        QtDisplay qt(ReportScreenPorts());
        rt::SetDisplay(&qt);
        {
            ProgramHarness h;
            rt::SetDisplay(&qt);
            h.Run([] { return menu::MenuEntry(); });
            const WindowPtr menuWindow = shownWindow(qt, "vorlane$vorl001");
            EXPECT_NE(menuWindow, nullptr);
            if (menuWindow) {
                rt::InputAccepted(menuWindow->Id(), f::HelpAbout);
                const WindowPtr notice = shownWindow(qt, "vorlane$vorl002");
                EXPECT_NE(notice, nullptr);
                if (meanwhile)
                    meanwhile();
                settle();
                grabs.menu = qt.WindowWidget(menuWindow->Id())->grab().toImage();
                expectEveryTextFits(qt.WindowWidget(menuWindow->Id()));
                if (notice)
                    grabs.notice = qt.WindowWidget(notice->Id())->grab().toImage();
                rt::InputClose(menuWindow->Id());
            }
            EXPECT_TRUE(PumpUntil([&] { return h.Exited(); }));
        }
        {
            ProgramHarness h;
            rt::SetDisplay(&qt);
            const book::BookContent& book = book::BookA();
            h.Run([&book] { return book::BookEntry(book); });
            const WindowPtr frame = shownWindow(qt, book.frame.label);
            EXPECT_NE(frame, nullptr);
            if (frame) {
                rt::InputAccepted(frame->Id(), -10);  // the toolbar's "1"
                const WindowPtr page = shownWindow(qt, book.pages.front().layout.label);
                EXPECT_NE(page, nullptr);
                if (meanwhile)
                    meanwhile();
                settle();
                grabs.frame = qt.WindowWidget(frame->Id())->grab().toImage();
                if (page)
                    expectEveryTextFits(qt.WindowWidget(page->Id()));
                rt::InputClose(frame->Id());
            }
            EXPECT_TRUE(PumpUntil([&] { return h.Exited(); }));
        }
        EXPECT_TRUE(PumpUntil([] { return rt::ReapThreads() == 0; }));
        rt::SetDisplay(nullptr);
    }
    testsupport::FlushDeferredDeletes();
    mci::UseRecordingDevice(false);
    return grabs;
}

void expectSameGrabs(const Grabs& seen, const Grabs& designed)
{
    ASSERT_FALSE(designed.menu.isNull());
    ASSERT_FALSE(designed.notice.isNull());
    ASSERT_FALSE(designed.frame.isNull());
    EXPECT_TRUE(seen.menu == designed.menu) << "the menu window";
    EXPECT_TRUE(seen.notice == designed.notice) << "the notice";
    EXPECT_TRUE(seen.frame == designed.frame) << "the frame with page 1";
}

// Waits until the display has put the look back after a theme's change.
bool lookIsBack()
{
    return PumpUntil([] {
        return QApplication::palette() == designedlook::Palette() && QApplication::font() == designedlook::Font();
    });
}

}  // namespace

// A dark scheme and a large font that the desktop gives before the program starts.
TEST(DesignedLook, ThemeAtStartChangesNoPixel)
{
    // The look is what Qt shows where the desktop gives no theme (as here): the
    // windows look as they always did there.
    EXPECT_EQ(QApplication::palette(), designedlook::Palette());
    EXPECT_EQ(QApplication::font(), designedlook::Font());
    const QPalette plainPalette = QApplication::palette();
    const QFont plainFont = QApplication::font();

    actAsDarkTheme();
    actAsLargeFontTheme();
    const Grabs themed = grabTheWindows();
    keep(themed, "themed-at-start");

    QApplication::setPalette(plainPalette);
    QApplication::setFont(plainFont);
    const Grabs plain = grabTheWindows();
    keep(plain, "plain");
    expectSameGrabs(themed, plain);
}

// The desktop switches to a dark scheme and a large font while the windows are open.
TEST(DesignedLook, ThemeChangingWhileTheProgramRunsChangesNoPixel)
{
    const Grabs plain = grabTheWindows();
    const Grabs themed = grabTheWindows([] {
        actAsDarkTheme();
        actAsLargeFontTheme();
        EXPECT_TRUE(lookIsBack());
    });
    keep(themed, "themed-while-running");
    expectSameGrabs(themed, plain);
}

// A theme may set its font a moment after the program starts, and the display puts
// the designed one back only after the events already waiting: a window made in
// between still has the designed palette and font, in its controls and menu bar.
TEST(DesignedLook, WindowMadeJustAfterAThemeChangeKeepsTheDesignedLook)
{
    QtDisplay qt;  // the look is the application's
    actAsDarkTheme();
    actAsLargeFontTheme();
    WindowState state;
    state.id = 1;
    state.layout = menu::MainLayout();
    state.rect = state.layout.rect;
    for (const ControlSpec& spec : state.layout.controls)
        static_cast<ControlSpec&>(state.controls.emplace_back()) = spec;
    {
        QtWindowView view(state, nullptr);  // made before the display had its turn
        QWidget* window = view.Top();
        EXPECT_EQ(window->palette().color(QPalette::Button), designedlook::Palette().color(QPalette::Button));
        EXPECT_EQ(window->font(), designedlook::Font());
        auto* exit = qobject_cast<QToolButton*>(view.Control(f::ToolbarExit));
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->font().pointSize(), designedlook::Font().pointSize());
        EXPECT_EQ(exit->palette().color(QPalette::ButtonText), QColor(Qt::black));
        EXPECT_EQ(exit->palette().color(QPalette::Button), designedlook::Palette().color(QPalette::Button));
        auto* bar = window->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->font().pointSize(), designedlook::Font().pointSize());
        view.Show(0);
        expectEveryTextFits(window);
    }
    EXPECT_TRUE(lookIsBack());
    testsupport::FlushDeferredDeletes();
}
