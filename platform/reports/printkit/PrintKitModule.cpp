// The module "quillery-print.so": Qt's printer support behind PrintKit.h.

#include "platform/reports/PrintKit.h"

#include <QAbstractPrintDialog>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {
namespace {

// Letter paper, full page and zero margins make the sheet's rectangle the whole paper, with no
// offset.
void prepare(QPrinter& printer, const QString& document)
{
    printer.setDocName(document);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// The result is false if the painter cannot start, if a later page cannot be begun, or if ending
// the painter fails.
bool draw(QPrinter& printer, const PrintKit::Sheets& sheets)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < sheets.count; ++i) {
        // A new page is begun before every sheet after the first, since begin already opened the
        // first page.
        if (i > 0 && !printer.newPage())
            return false;
        sheets.draw(painter, i, printer.paperRect(QPrinter::DevicePixel));
    }
    return painter.end();
}

class QtPrintKit : public PrintKit {
public:
    // The printer for the set-up dialog is shared, so it can outlive the call.
    std::shared_ptr<QPrinter> MakePrinter() override { return std::make_shared<QPrinter>(QPrinter::HighResolution); }

    QDialog* MakePrintSetup(QPrinter* printer, QWidget* owner) override
    {
        auto* dialog = new QPrintDialog(printer, owner);
        // The dialog deletes itself once closed, so the caller must not use the pointer after
        // that.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(QStringLiteral("Print Setup"));
        dialog->setOptions(QAbstractPrintDialog::PrintShowPageSize);
        return dialog;
    }

    QString PrinterName(const QPrinter& printer) override { return printer.printerName(); }

    QString DefaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }

    bool PrintToPdf(const Sheets& sheets, const QString& file) override
    {
        // The PDF output format with an output file name sends the drawing to that file instead of
        // a printer.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        prepare(printer, sheets.document);
        return draw(printer, sheets);
    }

    bool PrintToPrinter(const Sheets& sheets, const QString& name, QString& knownName) override
    {
        // For an unknown name the info is null and its name is empty, and isValid is checked
        // before drawing.
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        knownName = info.printerName();
        QPrinter printer(info, QPrinter::HighResolution);
        prepare(printer, sheets.document);
        return printer.isValid() && draw(printer, sheets);
    }
};

}  // namespace
}  // namespace platform

// The C entry point has default visibility, so the loaded module can be looked up by this name.
// The static kit lives for the whole process, and every call returns the same pointer.
extern "C" __attribute__((visibility("default"))) platform::PrintKit* quillery_print_kit_1()
{
    static platform::QtPrintKit kit;
    return &kit;
}
