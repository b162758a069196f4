// The document viewer on Qt's offscreen platform: the viewer procedure runs on a
// runtime thread as it does in the menu, the test's main thread is the GUI thread.
// A generated one-page PDF must show in the browser over the host control, the
// browser must stay exactly on the host when the user resizes the window, a file
// that cannot be shown leaves a white area, and the file dialog opens without
// blocking the GUI thread.

#include "menu/DocumentViewer.h"
#include "menu/Globals.h"
#include "platform/display/QtDisplay.h"
#include "platform/os/CurrentFolder.h"
#include "platform/os/Shell.h"
#include "platform/runtime/FileDialog.h"
#include "platform/runtime/Runtime.h"
#include "platform/viewerkit/BrowserModel.h"
#include "platform/viewerkit/BrowserView.h"
#include "platform/viewerkit/FeDispose.h"
#include "platform/os/ProgramModule.h"
#include "platform/viewerkit/PdfModule.h"
#include "platform/viewerkit/QtBrowserPort.h"
#include "support/OsFixtures.h"
#include "support/QtTestLoop.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <atomic>

using namespace platform;
using testsupport::PumpUntil;
namespace vf = menu::viewerfield;

namespace {

// A one-page PDF whose upper half is pure blue: unmistakable in a grab.
void writeBluePdf(const std::string& path)
{
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageSize(QPageSize(QPageSize::A6));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 2), QColor(0, 0, 255));
    painter.end();
}

// Share of the image's pixels that are (nearly) pure blue.
double blueShare(const QImage& image)
{
    if (image.isNull())
        return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    long blue = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60)
                ++blue;
        }
    return double(blue) / (double(rgb.width()) * rgb.height());
}

class ViewerOnQt : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!platform::ProgramErrors)
            platform::ProgramErrors.emplace();
        platform::ProgramErrors->Setup();
        rt::SetDisplay(&display);
    }
    void TearDown() override
    {
        if (running_) {
            for (const WindowPtr& w : rt::Windows())
                w->PostClose();
            PumpUntil([&] { return finished_.load(); });
        }
        PumpUntil([] { return rt::ReapThreads() == 0; });
        FEDISPOSE();
        rt::SetDisplay(nullptr);
        testsupport::FlushDeferredDeletes();
    }

    // Runs the viewer procedure on a runtime thread, as the menu's item does on
    // its thread, and waits for its first load.
    void StartViewer()
    {
        running_ = true;
        ASSERT_NE(rt::StartThread(
                      [this] {
                          menu::WinPdf();
                          finished_ = true;
                      },
                      1u << 20),
                  0);
        ASSERT_TRUE(PumpUntil([&] {
            viewer_ = findViewer();
            return viewer_ && browserOf(viewer_).loads >= 1;
        }));
        browser_ = browserOf(viewer_).id;
    }

    void ClickExit()
    {
        auto* exit = qobject_cast<QAbstractButton*>(display.ControlWidget(viewer_->Id(), vf::Exit));
        ASSERT_NE(exit, nullptr);
        exit->click();
        ASSERT_TRUE(PumpUntil([&] { return finished_.load(); }));
        running_ = false;
    }

    static WindowPtr findViewer()
    {
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().label == menu::kViewerLabel && w->IsOpen())
                return w;
        return nullptr;
    }

    static BrowserRecord browserOf(const WindowPtr& window)
    {
        BrowserRecord found;
        for (const BrowserRecord& r : browsers::All())
            if (r.window == window->Id())
                found = r;
        return found;
    }

    QWidget* host() const { return display.ControlWidget(viewer_->Id(), vf::Host); }

    ostest::TempDir folder;
    ostest::ScopedCwd cwd{folder.Path()};
    QtDisplay display{BrowserScreenPorts()};
    WindowPtr viewer_;
    int browser_ = 0;
    std::atomic<bool> finished_{false};
    bool running_ = false;
};

}  // namespace

// Without the PDF module the price list is a file that cannot be shown: the browser
// area stays white, nothing is said in a window, and the viewer works on. First in
// this program: once a process has loaded the module it keeps it.
TEST_F(ViewerOnQt, WithoutThePdfModuleThePriceListCannotBeShownAndTheViewerWorksOn)
{
    ostest::TempDir noModule;
    pdfmodule::Module().SetFoldersForTest({noModule.Path()});
    pdfmodule::Module().ForgetMissingForTest();
    writeBluePdf(folder / "price.pdf");
    const std::string opened = folder / "opened";
    ostest::WriteScript(folder / "opener", "printf '%s\\n' \"$@\" >> '" + opened + "'\n");
    SetOpenerForTest(folder / "opener");

    ::testing::internal::CaptureStderr();
    StartViewer();
    EXPECT_EQ(browserOf(viewer_).shows, BrowserRecord::Shows::Unreadable);
    BrowserView* view = browserview::Widget(browser_);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PdfView(), nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), host()->geometry());
    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(255, 255, 255));

    auto* website = qobject_cast<QAbstractButton*>(display.ControlWidget(viewer_->Id(), vf::Website));
    ASSERT_NE(website, nullptr);
    website->click();
    EXPECT_TRUE(PumpUntil([&] { return ostest::ReadFile(opened).value_or("") == menu::SiteBaseAddress + std::string("\n"); }));
    SetOpenerForTest("");
    ClickExit();
    EXPECT_EQ(browserview::Widget(browser_), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("PDF files cannot be shown"), std::string::npos) << said;
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox*>(w), nullptr) << "no message in a window";

    pdfmodule::Module().SetFoldersForTest({QUILLERY_MODULES_DIR});
    pdfmodule::Module().ForgetMissingForTest();
}

TEST_F(ViewerOnQt, ShowsThePdfPageOverTheHostAndFollowsTheWindowsSize)
{
    writeBluePdf(folder / "price.pdf");
    StartViewer();
    ASSERT_EQ(browserOf(viewer_).shows, BrowserRecord::Shows::Document);
    BrowserView* view = browserview::Widget(browser_);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(view->parentWidget(), host()->parentWidget());
    EXPECT_EQ(view->geometry(), host()->geometry());
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(host()->isVisible());
    EXPECT_EQ(view->currentWidget(), view->PdfView());

    // The page is rendered after the document is set: wait for it in a grab.
    EXPECT_TRUE(PumpUntil([&] { return blueShare(view->grab().toImage()) > 0.2; }))
        << "blue share " << blueShare(view->grab().toImage());

    // The user makes the window larger, then smaller.
    QWidget* top = display.WindowWidget(viewer_->Id());
    ASSERT_NE(top, nullptr);
    const QRect designed = host()->geometry();
    for (const QSize& change : {QSize(150, 120), QSize(-200, -90)}) {
        const QSize before = host()->size();
        top->resize(top->size() + change);
        EXPECT_TRUE(PumpUntil([&] {
            return host()->size() != before && view->geometry() == host()->geometry() &&
                   viewer_->Control(vf::Host).rect == browserOf(viewer_).rect;
        })) << "host " << host()->width() << "x" << host()->height() << ", browser " << view->width() << "x"
            << view->height();
        EXPECT_EQ(host()->pos(), designed.topLeft());
    }
    ClickExit();
    EXPECT_EQ(browserview::Widget(browser_), nullptr);
    EXPECT_FALSE(browsers::Find(browser_)->alive);
}

// Not a PDF: the browser area stays white, and Exit still closes the viewer.
TEST_F(ViewerOnQt, AFileThatCannotBeShownLeavesAWhiteArea)
{
    ostest::WriteFile(folder / "price.pdf", "%PDF-1.4\nthis is where the rest went missing");
    StartViewer();
    EXPECT_EQ(browserOf(viewer_).shows, BrowserRecord::Shows::Unreadable);
    BrowserView* view = browserview::Widget(browser_);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->currentWidget(), view->PdfView());
    EXPECT_NE(view->currentWidget(), view->TextBrowser());
    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(255, 255, 255));
    EXPECT_EQ(view->geometry(), host()->geometry());
    ClickExit();
}

// The dialog opens with open(): the GUI thread goes on while the runtime thread
// waits, and the pick (or the cancel) comes back to it.
TEST_F(ViewerOnQt, TheFileDialogOpensWithoutBlockingAndAnswersTheWaitingThread)
{
    std::filesystem::create_directory(folder / "docs");
    ostest::WriteFile(folder / "docs/list.pdf", "x");
    const std::string start = CurrentFolder();
    for (const bool pick : {true, false}) {
        SCOPED_TRACE(pick ? "pick" : "cancel");
        std::atomic<bool> done{false};
        std::atomic<bool> picked{false};
        std::string variable;
        ASSERT_NE(rt::StartThread(
                      [&] {
                          picked = FileDialog("Choose File to View", variable, "PDF|*.pdf|All Files|*.*",
                                              filedialog::LongName);
                          done = true;
                      },
                      1u << 20),
                  0);
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        }));
        EXPECT_EQ(dialog->windowTitle(), "Choose File to View");
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), start);
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"PDF (*.pdf)", "All Files (*.*)"}));
        if (pick) {
            // Typed as a user types it: selectFile() leaves the name entry alone while
            // it has the focus and waits for the file system model, which fills in on
            // threads of its own.
            const QString path = QString::fromStdString(folder / "docs/list.pdf");
            auto* nameEntry = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(nameEntry, nullptr);
            nameEntry->setText(path);
            ASSERT_TRUE(PumpUntil([&] { return dialog->selectedFiles() == QStringList{path}; }));
            // QDialog's own accept, called past QFileDialog's: that one checks the pick
            // against its file system model, which fills in on threads of its own.
            dialog->QDialog::accept();
        } else {
            dialog->reject();
        }
        // The dialog's file system model works on threads of its own, which the
        // sanitizer builds slow down a great deal: allow them time.
        ASSERT_TRUE(PumpUntil([&] { return done.load(); }, std::chrono::seconds(60)));
        PumpUntil([] { return rt::ReapThreads() == 0; });
        testsupport::FlushDeferredDeletes();
        EXPECT_EQ(picked.load(), pick);
        if (pick) {
            EXPECT_EQ(variable, folder / "docs/list.pdf");
            EXPECT_EQ(CurrentFolder(), folder / "docs");
            SetPath(start);
        } else {
            EXPECT_EQ(variable, "");
            EXPECT_EQ(CurrentFolder(), start);
        }
    }
}

// Enter belongs to the control that has the focus: on the website button it presses
// the button, which opens the site; in the path entry it loads the path typed there.
TEST_F(ViewerOnQt, EnterPressesTheFocusedButtonAndLoadsThePathTyped)
{
    const std::string opened = folder / "opened";
    ostest::WriteScript(folder / "opener", "printf '%s\\n' \"$@\" >> '" + opened + "'\n");
    SetOpenerForTest(folder / "opener");
    StartViewer();
    QWidget* website = display.ControlWidget(viewer_->Id(), vf::Website);
    ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == website; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([&] { return ostest::ReadFile(opened).value_or("") == menu::SiteBaseAddress + std::string("\n"); }));
    SetOpenerForTest("");

    // The path entry is hidden in the viewer's layout; shown here, a user types into it.
    viewer_->SetHidden(vf::Path, false);
    auto* entry = qobject_cast<QLineEdit*>(display.ControlWidget(viewer_->Id(), vf::Path));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return entry->isVisible(); }));
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, "other.pdf");
    const int loadsBefore = browserOf(viewer_).loads;
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return browserOf(viewer_).loads > loadsBefore; }));
    EXPECT_EQ(std::filesystem::path(browserOf(viewer_).file).filename(), "other.pdf");
    ClickExit();  // the viewer has handled every event before its close
    EXPECT_EQ(browserOf(viewer_).loads, loadsBefore + 1) << "one load for one Enter";
}
