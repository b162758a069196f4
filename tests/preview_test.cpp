// The print preview and the progress window on Qt's offscreen platform: what the user
// sees, and Print and Exit from the menu and from the toolbar.

#include "book/Globals.h"
#include "book/Report.h"
#include "platform/display/QtDisplay.h"
#include "platform/reports/PreviewWindow.h"
#include "platform/reports/QtPreviewPort.h"
#include "platform/reports/ReportScreenPorts.h"
#include "platform/reports/SheetPrinter.h"
#include "platform/runtime/Timers.h"
#include "support/QtTestLoop.h"
#include "support/RuntimeThread.h"
#include "support/SheetPages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <random>

using namespace platform;
using testsupport::PumpUntil;
using testsupport::PumpUntilReady;

namespace {

// Returns the first top-level PreviewWindow that is visible, or null if there is none. A preview
// that has been hidden but not yet deleted does not count.
PreviewWindow* shownPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PreviewWindow*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

// Matches the texts exactly, mnemonic ampersands included, so callers pass "&File", not "File".
// Returns null when there is no such menu or item.
QAction* menuAction(QMainWindow* window, const QString& menuText, const QString& itemText)
{
    for (QAction* top : window->menuBar()->actions())
        if (top->text() == menuText && top->menu())
            for (QAction* item : top->menu()->actions())
                if (item->text() == itemText)
                    return item;
    return nullptr;
}

// Looks up the toolbar by its object name and maps the action to the button shown for it. Returns
// null when that toolbar is absent or the widget is not a QToolButton.
QToolButton* toolButton(QMainWindow* window, QAction* action)
{
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("previewToolbar"));
    return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
}

// A one-page request for BookA's first sheet, with user zoom allowed; built fresh for every call.
PreviewRequest titleSheetRequest()
{
    PreviewRequest r;
    r.report = book::BookA().sheets.front().report.label;
    r.pages = {testsupport::PrintedPage(book::BookA().sheets.front())};
    r.allowUserZoom = true;
    return r;
}

}  // namespace

// The preview shows the sheet, its zoom list, and Print and Exit in the File menu and
// on the toolbar; each way of leaving it gives its answer.
TEST(PreviewWindow, PrintAndExitFromMenuAndToolbar)
{
    // Closing the window has no item of its own, so its case carries an empty item and expects the
    // Exit answer.
    enum class Way { Menu, Toolbar, CloseWindow };
    struct Case {
        const char* name;
        Way way;
        QString item;
        int answer;
    };
    const Case cases[] = {
        {"menu Print", Way::Menu, "&Print", preview::Print},
        {"toolbar Print", Way::Toolbar, "&Print", preview::Print},
        {"menu Exit", Way::Menu, "E&xit", preview::Exit},
        {"toolbar Exit", Way::Toolbar, "E&xit", preview::Exit},
        {"closing the window", Way::CloseWindow, "", preview::Exit},
    };
    QtPreviewPort port;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ShowPreview blocks until the preview is answered, so it runs on another thread while
        // this thread pumps Qt events to show and drive the window.
        std::future<int> answer =
            std::async(std::launch::async, [&port] { return port.ShowPreview(titleSheetRequest()); });
        ASSERT_TRUE(PumpUntil([] { return shownPreview() != nullptr; }));
        PreviewWindow* window = shownPreview();
        EXPECT_EQ(window->windowTitle(), "Report Preview");
        ASSERT_NE(window->ZoomList(), nullptr);
        EXPECT_TRUE(window->ZoomList()->isVisible());
        EXPECT_EQ(window->ZoomList()->currentText(), "Whole Page");
        // The page pixmap may appear after the window does, so the size is read only once it is
        // non-null.
        ASSERT_TRUE(PumpUntil([&] { return !window->PageView()->pixmap().isNull(); }));
        const QSizeF page = window->PageView()->pixmap().deviceIndependentSize();
        // A whole Letter page is 8.5 by 11 inches, a ratio of about 0.773; a 100% or wider zoom
        // would not fit this within 0.01.
        EXPECT_NEAR(page.width() / page.height(), 8.5 / 11.0, 0.01);  // the whole Letter page

        QAction* print = menuAction(window, "&File", "&Print");
        QAction* exit = menuAction(window, "&File", "E&xit");
        ASSERT_NE(print, nullptr);
        ASSERT_NE(exit, nullptr);
        // Print and Exit must each have a visible toolbar button as well as a menu item, whichever
        // way this case leaves.
        for (QAction* a : {print, exit}) {
            QToolButton* button = toolButton(window, a);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
        }
        switch (c.way) {
        case Way::Menu:
            menuAction(window, "&File", c.item)->trigger();
            break;
        case Way::Toolbar:
            toolButton(window, menuAction(window, "&File", c.item))->click();
            break;
        case Way::CloseWindow:
            window->close();
            break;
        }
        // Keeps the event loop running until the other thread's ShowPreview returns its answer.
        ASSERT_TRUE(PumpUntilReady(answer));
        EXPECT_EQ(answer.get(), c.answer);
        // After deferred deletions run, the closed window must be gone, so the next case's
        // shownPreview finds only its own preview.
        testsupport::FlushDeferredDeletes();
        EXPECT_EQ(shownPreview(), nullptr);
    }
}

TEST(PreviewWindow, ZoomListChangesTheScale)
{
    QtPreviewPort port;
    std::future<int> answer = std::async(std::launch::async, [&port] { return port.ShowPreview(titleSheetRequest()); });
    ASSERT_TRUE(PumpUntil([] { return shownPreview() != nullptr; }));
    PreviewWindow* window = shownPreview();
    ASSERT_TRUE(PumpUntil([&] { return !window->PageView()->pixmap().isNull(); }));
    const double whole = window->PageView()->pixmap().deviceIndependentSize().width();
    // The zoom is checked straight after the change with no pumping, so choosing from the list
    // updates Zoom and the pixmap at once.
    window->ZoomList()->setCurrentIndex(window->ZoomList()->findText("200%"));
    EXPECT_EQ(window->Zoom(), 200);
    const double zoomed = window->PageView()->pixmap().deviceIndependentSize().width();
    // 200% is twice the page width in pixels: at 96 dpi, 8.5 × 96 × 2 = 1632, allowed within 2.
    EXPECT_NEAR(zoomed, 8.5 * window->logicalDpiX() * 2, 2);
    EXPECT_GT(zoomed, whole);
    window->ExitAction()->trigger();
    ASSERT_TRUE(PumpUntilReady(answer));
    EXPECT_EQ(answer.get(), preview::Exit);
    testsupport::FlushDeferredDeletes();
}

// One sheet run on the Qt display: the progress window with its controls while the
// step waits, then the preview; Print on its toolbar prints the sheet without asking.
TEST(PrintOnScreen, ProgressWindowThenPreviewThenPrint)
{
    std::random_device rd;
    // A random folder name keeps runs apart; the variable sends printed sheets to PDF files there.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillery-preview-" + std::to_string(rd()));
    setenv(kPrintToPdfDirVariable, folder.c_str(), 1);
    // On the manual clock, the progress window's step waits until the test advances time, so its
    // controls can be checked first.
    timers::UseManualClock(true);
    auto display = std::make_unique<QtDisplay>(ReportScreenPorts());
    rt::SetDisplay(display.get());
    platform::ProgramErrors.emplace();
    platform::ProgramErrors->Setup();
    book::SetBook(book::BookA());
    book::SheetEntry sheet = book::BookA().sheets[1];
    // Cleared so the chain ends after this sheet instead of starting the next one from its
    // Teardown.
    sheet.next.clear();  // this one sheet only

    // Started from a window, as the frame's print button starts it: the chain's
    // windows stand over that one.
    testsupport::RuntimeThread frameThread;
    WindowLayout frameLayout;
    frameLayout.label = "test$FRAME";
    frameLayout.rect = {-1, -1, 200, 100};
    const WindowPtr frame = frameThread.Open(frameLayout);
    ASSERT_TRUE(PumpUntil([&] { return display->WindowWidget(frame->Id()) != nullptr; }));
    QWindow* frameHandle = display->WindowWidget(frame->Id())->windowHandle();
    // Gives the window a widget stands over, or null when the widget has no native window yet.
    const auto standsOver = [](QWidget* w) { return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr; };

    std::atomic<bool> done{false};
    // The thread is started from the frame's thread, as a button press would start it. A zero
    // result means no thread was started.
    ASSERT_NE(frameThread.Run<int>([&] {
        return rt::StartThread(
            [&] {
                book::RunReport(sheet);
                done = true;
            },
            platform::kProcedureStack);
    }),
              0);

    WindowPtr progress;
    // Keeps only a progress window that the display already shows as a widget, so the widget
    // lookups below are not null.
    ASSERT_TRUE(PumpUntil([&] {
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().structure == ProgressWindow::kStructure && display->WindowWidget(w->Id()))
                progress = w;
        return progress != nullptr;
    }));
    QWidget* shown = display->WindowWidget(progress->Id());
    ASSERT_TRUE(PumpUntil([&] { return shown->isVisible(); }));
    EXPECT_EQ(shown->windowTitle(), "Progress...");
    EXPECT_EQ(standsOver(shown), frameHandle);
    EXPECT_NE(qobject_cast<QProgressBar*>(display->ControlWidget(progress->Id(), ProgressWindow::Thermometer)),
              nullptr);
    auto* cancel = qobject_cast<QPushButton*>(display->ControlWidget(progress->Id(), ProgressWindow::Cancel));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_NE(display->ControlWidget(progress->Id(), ProgressWindow::UserString), nullptr);
    EXPECT_NE(display->ControlWidget(progress->Id(), ProgressWindow::PercentText), nullptr);

    // The first tick takes the step; the progress window gives way to the preview.
    ASSERT_TRUE(PumpUntil([&] {
        timers::Advance(10);
        return shownPreview() != nullptr;
    }));
    PreviewWindow* window = shownPreview();
    EXPECT_TRUE(window->ZoomList()->isVisible());
    EXPECT_EQ(standsOver(window), frameHandle);
    EXPECT_TRUE(PumpUntil([&] { return !progress->IsOpen(); }));
    // Drops the test's hold on the closed progress window.
    progress.reset();
    toolButton(window, window->PrintAction())->click();
    // Printing the sheet to PDF can take a while, hence the longer 30-second limit.
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }, std::chrono::seconds(30)));
    // Print from the toolbar must print without asking, so no dialog or message box may be
    // visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && (qobject_cast<QDialog*>(w) || qobject_cast<QMessageBox*>(w)))
            << "asked: " << w->windowTitle().toStdString();
    EXPECT_TRUE(std::filesystem::exists(folder / "ardwenbk-ARDWN003.pdf"));

    // Ordered teardown: end the frame thread and wait for every runtime thread before stopping
    // timers, detach the display before destroying it, then flush the deferred deletes it left.
    frameThread.Stop();
    EXPECT_TRUE(rt::WaitForThreads(10000));
    timers::Shutdown();
    timers::UseManualClock(false);
    rt::SetDisplay(nullptr);
    display.reset();
    testsupport::FlushDeferredDeletes();
    unsetenv(kPrintToPdfDirVariable);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing at the end of the test.
    std::filesystem::remove_all(folder, ec);
}

// The program ending while a preview is open: the preview closes by itself and the
// chain runs out without printing, so no thread is left waiting for it.
TEST(PrintOnScreen, ProgramEndClosesAnOpenPreview)
{
    std::random_device rd;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillery-preview-" + std::to_string(rd()));
    setenv(kPrintToPdfDirVariable, folder.c_str(), 1);
    auto display = std::make_unique<QtDisplay>(ReportScreenPorts());
    rt::SetDisplay(display.get());
    platform::ProgramErrors.emplace();
    platform::ProgramErrors->Setup();
    book::SetBook(book::BookA());

    std::atomic<bool> done{false};
    ASSERT_NE(rt::StartThread(
                  [&] {
                      book::RunReport(book::BookA().sheets.front());
                      done = true;
                  },
                  platform::kProcedureStack),
              0);
    ASSERT_TRUE(PumpUntil([] { return shownPreview() != nullptr; }));
    // EndOtherThreads waits for the chain thread, which is blocked in a preview that needs this
    // thread's event loop. It therefore runs elsewhere while this thread pumps.
    std::future<void> ending = std::async(std::launch::async, [] { rt::EndOtherThreads(); });
    ASSERT_TRUE(PumpUntilReady(ending, std::chrono::seconds(20)));
    // The chain thread finished instead of staying blocked in the preview.
    EXPECT_TRUE(done.load());
    testsupport::FlushDeferredDeletes();
    EXPECT_EQ(shownPreview(), nullptr);
    // The PDF folder is only made when something prints, so its absence shows the chain ran out
    // without printing.
    EXPECT_FALSE(std::filesystem::exists(folder));

    // Clears the closing-down state left by ending the threads, so later tests in this process can
    // start threads again.
    rt::ResetClosingDown();
    timers::Shutdown();
    rt::SetDisplay(nullptr);
    display.reset();
    testsupport::FlushDeferredDeletes();
    unsetenv(kPrintToPdfDirVariable);
}
