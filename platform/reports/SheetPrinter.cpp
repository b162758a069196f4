#include "platform/reports/SheetPrinter.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtScreen.h"
#include "platform/os/ThreadStart.h"
#include "platform/os/XdgPaths.h"
#include "platform/reports/PrintModule.h"
#include "platform/reports/SheetRenderer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace platform {
namespace {

// "ardwenbk$ARDWN003" becomes "ardwenbk-ARDWN003": a file name on every system.
QString baseName(const std::string& document)
{
    QString name;
    for (const QChar c : QString::fromStdString(document))
        name += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : QChar(u'-');
    return name.isEmpty() ? QStringLiteral("sheet") : name;
}

// Claims a file name that no other sheet has: "<name>.pdf", else "<name>-2.pdf" ...
// Creating the file exclusively keeps two chains printing the same sheet apart.
QString claimPdfFile(const QString& folder, const QString& name, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder.toStdString(), ec);
    for (int n = 1; n < 10000; ++n) {
        const QString file =
            QDir(folder).filePath(n == 1 ? name + QStringLiteral(".pdf") : QStringLiteral("%1-%2.pdf").arg(name).arg(n));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        if (!f.exists())
            break;  // not taken, yet it cannot be made: the folder is not writable
    }
    error = QStringLiteral("The folder %1 cannot be written to.").arg(QDir::toNativeSeparators(folder)).toStdString();
    return {};
}

// The pages as sheets for the printer support to draw.
PrintKit::Sheets sheetsOf(const std::vector<ReportPage>& pages, const std::string& document)
{
    PrintKit::Sheets sheets;
    sheets.document = QString::fromStdString(document);
    sheets.count = static_cast<int>(pages.size());
    sheets.draw = [&pages](QPainter& painter, int index, const QRectF& paper) {
        SheetRenderer::Paint(painter, pages[static_cast<std::size_t>(index)], paper);
    };
    return sheets;
}

PrintResult printToPdf(PrintKit& kit, const std::vector<ReportPage>& pages, const QString& folder,
                       const std::string& document)
{
    PrintResult r;
    r.ran = true;
    const QString file = claimPdfFile(folder, baseName(document), r.error);
    if (file.isEmpty())
        return r;
    if (!kit.PrintToPdf(sheetsOf(pages, document), file)) {
        QFile::remove(file);
        r.error = QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(file)).toStdString();
        return r;
    }
    r.printed = true;
    r.file = file.toStdString();
    return r;
}

PrintResult printToPrinter(PrintKit& kit, const std::vector<ReportPage>& pages, const std::string& document,
                           const QString& name)
{
    PrintResult r;
    r.ran = true;
    QString knownName;
    if (!kit.PrintToPrinter(sheetsOf(pages, document), name, knownName)) {
        r.error = QStringLiteral("The printer %1 did not take the sheet.").arg(knownName).toStdString();
        return r;
    }
    r.printed = true;
    return r;
}

// Where a sheet goes when there is no printer: the user's documents folder (the XDG
// user directory), else the home folder. Never the current folder: that is the songs
// folder, perhaps a read-only disc, and no place for the user to look for a sheet.
// Empty when there is no home folder either.
QString fallbackFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir::isAbsolutePath(documents) && QDir(documents).exists())
        return documents;
    const QString home = QString::fromStdString(xdg::HomeFolder());
    if (!home.isEmpty() && QDir(home).exists())
        return home;
    return {};
}

// The job itself; needs a deep stack and a QGuiApplication (fonts). `printer`
// names the printer (empty: the system has none).
PrintResult printNow(const std::vector<ReportPage>& pages, const std::string& document, const std::string& pdfFolder,
                     const std::function<QString(PrintKit&)>& printer)
{
    if (!QGuiApplication::instance()) {
        PrintResult r;
        r.ran = true;
        r.error = "There is no display to print with.";
        return r;
    }
    PrintKit* kit = printmodule::Kit();
    if (!kit) {
        PrintResult r;
        r.ran = true;
        r.error = "Printing is not installed.";
        return r;
    }
    if (!pdfFolder.empty())
        return printToPdf(*kit, pages, QString::fromStdString(pdfFolder), document);
    if (const QString name = printer(*kit); !name.isEmpty())
        return printToPrinter(*kit, pages, document, name);
    const QString folder = fallbackFolder();
    if (folder.isEmpty()) {
        PrintResult r;
        r.ran = true;
        r.error = "There is no printer, and no home folder to save the sheet in.";
        return r;
    }
    PrintResult r = printToPdf(*kit, pages, folder, document);
    r.savedForLackOfPrinter = r.printed;
    return r;
}

}  // namespace

SheetPrinter::SheetPrinter(QtScreen* screen) : screen_(screen) {}

SheetPrinter::SheetPrinter(std::function<std::string()> printerName) : printerName_(std::move(printerName)) {}

QString SheetPrinter::printer(PrintKit& kit) const
{
    if (printerName_)
        return QString::fromStdString(printerName_());
    // The one the user picked in the display's printer set-up dialog; that dialog's
    // printer lives on the GUI thread, where the job runs when a display serves it.
    if (screen_ && gui::IsGuiThread())
        if (const QPrinter* chosen = screen_->ChosenPrinter())
            return kit.PrinterName(*chosen);
    return kit.DefaultPrinterName();
}

PrintResult SheetPrinter::Print(const std::vector<ReportPage>& pages, const std::string& document)
{
    const char* setting = std::getenv(kPrintToPdfDirVariable);
    const std::string pdfFolder = setting ? setting : "";
    const auto printer = [this](PrintKit& kit) { return this->printer(kit); };
    PrintResult result;
    if (gui::IsAttached()) {
        // Qt's printer support and font caches are safest on the display's own thread.
        result = gui::Call<PrintResult>([&] { return printNow(pages, document, pdfFolder, printer); });
    } else {
        std::thread worker;
        if (!StartThreadOrSay(worker, "the printing thread",
                              [&] { result = printNow(pages, document, pdfFolder, printer); })) {
            // Not drawn here instead: the caller's stack may be too small for it.
            result.ran = true;
            result.error = "No thread could be started to print on.";
            return result;
        }
        worker.join();
    }
    return result;
}

}  // namespace platform
