// The document browser's PDF pages come from a module of their own, loaded the first
// time a browser shows a PDF file: before that no QtPdf library is in the process (the
// menu's start maps none), the module is loaded once however many PDF files and
// browsers follow, and without a usable module a PDF file is shown as any file that
// cannot be shown (an empty white area), said once on standard error, while the rest
// of the browser works on. That no program's start loads it: program_modules_test.
//
// This test program links no QtPdf library itself, as the menu does not. The suites
// without a module come first: once a process has loaded the module it keeps it.

#include "platform/os/ProgramModule.h"
#include "platform/viewerkit/BrowserView.h"
#include "platform/viewerkit/PdfModule.h"
#include "support/MissingModules.h"
#include "support/OsFixtures.h"
#include "support/QtTestLoop.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>


#include <memory>
#include <string>

using namespace platform;

namespace {

// What the process has mapped of a library whose file name holds `name`.
bool mapped(const std::string& name)
{
    return ostest::ReadFile("/proc/self/maps").value_or("").find(name) != std::string::npos;
}

void writePdf(const std::string& path)
{
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageSize(QPageSize(QPageSize::A6));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 2), QColor(0, 0, 255));
    painter.end();
}

// Two browsers side by side in one window, as two viewer windows would hold them.
class Browsers : public ::testing::Test {
protected:
    void SetUp() override
    {
        writePdf(folder.Path() + "/price.pdf");
        ostest::WriteFile(folder.Path() + "/page.html", "<html><body><p>Order by post</p></body></html>");
        window.resize(400, 300);
        first = new BrowserView(&window);
        first->setGeometry(0, 0, 200, 300);
        second = new BrowserView(&window);
        second->setGeometry(200, 0, 200, 300);
        window.show();
    }

    std::string File(const char* name) const { return folder.Path() + "/" + name; }

    ostest::TempDir folder;
    QWidget window;
    BrowserView* first = nullptr;
    BrowserView* second = nullptr;
};

}  // namespace

// First in this program: once a process has loaded the module it keeps it.
TEST_F(Browsers, WithoutAModuleAPdfFileIsOneThatCannotBeShown)
{
    for (const testsupport::MissingModule& c : testsupport::kMissingModules) {
        SCOPED_TRACE(c.name);
        ostest::TempDir modules;
        testsupport::LookOnlyIn(pdfmodule::Module(), modules.Path(), c);
        const int loadsBefore = pdfmodule::Module().LoadsForTest();

        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(first->ShowFile(QString::fromStdString(File("price.pdf")), DocumentKind::Pdf));
        EXPECT_FALSE(second->ShowFile(QString::fromStdString(File("price.pdf")), DocumentKind::Pdf));
        const std::string said = ::testing::internal::GetCapturedStderr();

        for (BrowserView* view : {first, second}) {
            EXPECT_EQ(view->PdfView(), nullptr);
            EXPECT_NE(view->currentWidget(), view->TextBrowser());
            const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(255, 255, 255));
        }
        // Said once, with the reason, however many files could not be shown.
        const std::string line = "PDF files cannot be shown: ";
        EXPECT_NE(said.find(line), std::string::npos) << said;
        EXPECT_EQ(said.find(line), said.rfind(line)) << said;
        EXPECT_EQ(pdfmodule::Module().LoadsForTest() - loadsBefore, c.loads);
        EXPECT_FALSE(mapped("libQt6Pdf"));

        // The rest of the browser works on.
        EXPECT_TRUE(first->ShowFile(QString::fromStdString(File("page.html")), DocumentKind::Html));
        EXPECT_EQ(first->currentWidget(), first->TextBrowser());
        EXPECT_TRUE(first->TextBrowser()->toPlainText().contains("Order by post"));
        first->ShowNothing();
    }
    pdfmodule::Module().SetFoldersForTest({QUILLERY_MODULES_DIR});
    pdfmodule::Module().ForgetMissingForTest();
}

TEST_F(Browsers, TheFirstPdfFileLoadsTheModuleOnceAndOnlyThen)
{
    ASSERT_FALSE(mapped("libQt6Pdf")) << "this test program must not link QtPdf";
    const int loadsBefore = pdfmodule::Module().LoadsForTest();
    EXPECT_TRUE(first->ShowFile(QString::fromStdString(File("page.html")), DocumentKind::Html));
    first->ShowNothing();
    EXPECT_FALSE(mapped("libQt6Pdf"));
    EXPECT_FALSE(mapped(pdfmodule::kFileName));
    EXPECT_EQ(pdfmodule::Module().LoadsForTest(), loadsBefore);

    for (BrowserView* view : {first, second, first}) {
        ASSERT_TRUE(view->ShowFile(QString::fromStdString(File("price.pdf")), DocumentKind::Pdf));
        ASSERT_NE(view->PdfView(), nullptr);
        EXPECT_EQ(view->currentWidget(), view->PdfView());
    }
    EXPECT_TRUE(mapped("libQt6Pdf"));
    EXPECT_TRUE(mapped(pdfmodule::kFileName));
    EXPECT_EQ(pdfmodule::Module().LoadsForTest(), loadsBefore + 1);
    EXPECT_NE(first->PdfView(), second->PdfView());

    // A file that is no PDF after one that was: the empty area, not the last pages.
    ostest::WriteFile(File("cut.pdf"), "%PDF-1.4\nthe rest went missing");
    EXPECT_FALSE(first->ShowFile(QString::fromStdString(File("cut.pdf")), DocumentKind::Pdf));
    EXPECT_NE(first->currentWidget(), first->PdfView());
    EXPECT_NE(first->currentWidget(), first->TextBrowser());
}
