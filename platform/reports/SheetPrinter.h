#pragma once
// The printer port of the reports (PrinterPort.h), drawn with Qt: sends finished
// report pages to the printer, the one picked in the display's printer set-up dialog,
// which starts as the system's default. A system with no printer still gets the
// sheet: it is saved as a PDF file (in the user's documents folder, else the home
// folder, never the current one), and the result says so. The environment variable
// QUILLERY_PRINT_TO_PDF_DIR=<folder> sends every printed sheet to a PDF file in that
// folder instead, silently.
//
// The caller only waits: the drawing runs on the display's thread when a display
// serves requests, else on a worker thread with an ordinary stack.

#include "platform/contract/PrinterPort.h"

#include <functional>
#include <string>

class QString;

namespace platform {

class PrintKit;
class QtScreen;

inline constexpr const char* kPrintToPdfDirVariable = "QUILLERY_PRINT_TO_PDF_DIR";

class SheetPrinter : public PrinterPort {
public:
    // Prints on the printer chosen on `screen` (null: the system's default printer).
    explicit SheetPrinter(QtScreen* screen = nullptr);
    // Prints on the printer `printerName` names; an empty name: the system has none.
    explicit SheetPrinter(std::function<std::string()> printerName);

    PrintResult Print(const std::vector<ReportPage>& pages, const std::string& document) override;

private:
    QString printer(PrintKit& kit) const;

    QtScreen* screen_ = nullptr;
    std::function<std::string()> printerName_;
};

}  // namespace platform
