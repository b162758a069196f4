#include "platform/reports/ReportScreenPorts.h"

#include "platform/reports/PrintModule.h"
#include "platform/reports/PrintSetupDialog.h"
#include "platform/reports/QtPreviewPort.h"
#include "platform/reports/SheetPrinter.h"

namespace platform {

ScreenPorts ReportScreenPorts()
{
    ScreenPorts ports;
    ports.previews = [](QtScreen& screen) { return std::make_unique<QtPreviewPort>(&screen); };
    ports.printer = [](QtScreen& screen) { return std::make_unique<SheetPrinter>(&screen); };
    // Printer support is loaded when a printer is first set up, not at the start.
    ports.makePrinter = []() -> std::shared_ptr<QPrinter> {
        PrintKit* kit = printmodule::Kit();
        return kit ? kit->MakePrinter() : nullptr;
    };
    ports.printSetup = OpenPrintSetup;
    return ports;
}

}  // namespace platform
