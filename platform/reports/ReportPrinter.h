#pragma once
// Sends finished report pages to the printer: the one picked in the printer set-up
// dialog, which starts as the system's default. A system with no printer still gets
// the sheet: it is saved as a PDF file (in the user's documents folder, else the
// current folder) and the user is told where. The environment
// variable QUILLERY_PRINT_TO_PDF_DIR=<folder> sends every printed sheet to a PDF file
// in that folder instead, silently. A failure is told to the user; nothing is thrown.
//
// The caller only waits: the drawing runs on the display's thread when a display
// serves requests, else on a worker thread with an ordinary stack.

#include "platform/reports/ReportPage.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* kPrintToPdfDirVariable = "QUILLERY_PRINT_TO_PDF_DIR";

struct PrintResult {
    bool ran = false;      // false: nothing could run the job (the program is ending)
    bool printed = false;  // the printer or the PDF file took every page
    bool savedForLackOfPrinter = false;
    std::string file;      // the PDF file written, if any
    std::string error;     // what went wrong, for the user
};

class ReportPrinter {
public:
    // Prints `pages` as one job named after `document` (the report's label).
    static PrintResult Print(const std::vector<ReportPage>& pages, const std::string& document);

    // Test seam: whether the system has a printer (empty: ask the system).
    static void SetPrinterProbeForTest(std::function<bool()> probe);
};

}  // namespace platform
