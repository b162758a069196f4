#pragma once
// The printer, a port the display hands out (DisplayPort::Printer()): it takes a
// report's finished pages as one job. Which printer gets them is the display's
// business: the one the user picked in the printer set-up dialog, which starts as
// the system's default. Qt-free: the printer that draws the pages lives with the
// reports.

#include "platform/contract/ReportPage.h"

#include <string>
#include <vector>

namespace platform {

struct PrintResult {
    bool ran = false;      // false: nothing could run the job (the program is ending)
    bool printed = false;  // the printer or the PDF file took every page
    bool savedForLackOfPrinter = false;
    std::string file;      // the PDF file written, if any
    std::string error;     // what went wrong, for the user
};

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Prints `pages` as one job named after `document` (the report's label) and says
    // how it went; tells the user nothing itself and throws nothing. Any runtime
    // thread: the caller only waits while the pages are drawn elsewhere.
    virtual PrintResult Print(const std::vector<ReportPage>& pages, const std::string& document) = 0;
};

}  // namespace platform
