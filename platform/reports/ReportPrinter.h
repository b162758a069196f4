#pragma once
// A report's printing: hands the finished pages to the display's printer
// (DisplayPort::Printer()) and tells the user what the printer could not do, or
// where a sheet went for lack of a printer. A failure is told, nothing is thrown.

#include "platform/contract/PrinterPort.h"

#include <string>
#include <vector>

namespace platform {

class ReportPrinter {
public:
    // Prints `pages` as one job named after `document` (the report's label).
    static PrintResult Print(const std::vector<ReportPage>& pages, const std::string& document);
};

}  // namespace platform
