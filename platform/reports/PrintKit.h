#pragma once
// Qt's printer support, the one part of the reports that needs it: the printer that
// the printer set-up dialog sets up, that dialog, and sheets drawn on a printer or
// into a PDF file. Qt's printer library costs every start of a book time and memory,
// while most runs never print or set up a printer. So this part is built as a module
// of its own (printkit/), which the reports load the first time a program sets up or
// uses a printer (PrintModule.h). This is the whole of what the reports and the module
// know of each other; the module holds no state of the program's (no display, no
// runtime), only Qt's printer objects.

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace platform {

class PrintKit {
public:
    virtual ~PrintKit() = default;

    // A printer for the printer set-up dialog to set up: the system's default.
    virtual std::shared_ptr<QPrinter> MakePrinter() = 0;
    // The printer set-up dialog for `printer`, under `owner`, not shown yet. It
    // chooses the printer and the paper (there is nothing to print yet) and deletes
    // itself when it closes. GUI thread only.
    virtual QDialog* MakePrintSetup(QPrinter* printer, QWidget* owner) = 0;
    // The name of the printer that `printer` prints on.
    virtual QString PrinterName(const QPrinter& printer) = 0;
    // The system's default printer; empty when the system has none.
    virtual QString DefaultPrinterName() = 0;

    // Sheets to print: Letter, each drawn over the whole page, no margins.
    struct Sheets {
        QString document;  // the name the job goes by
        int count = 0;
        // Draws sheet `index` over `paper`, the whole sheet in the device's pixels.
        std::function<void(QPainter& painter, int index, const QRectF& paper)> draw;
    };
    // Draws the sheets into the PDF file `file`; false when it cannot be written.
    virtual bool PrintToPdf(const Sheets& sheets, const QString& file) = 0;
    // Draws the sheets on the printer named `name`; false when it does not take them.
    // `knownName` gets the name the system knows that printer by (empty: none).
    virtual bool PrintToPrinter(const Sheets& sheets, const QString& name, QString& knownName) = 0;
};

}  // namespace platform

// The module's one entry point: the kit, which lives as long as the process. The
// number in the name is the version of this interface; a module built for another
// one is not used.
#define QUILLERY_PRINT_KIT "quillery_print_kit_1"
using QuilleryPrintKit = platform::PrintKit* (*)();
