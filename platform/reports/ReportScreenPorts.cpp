#include "platform/reports/ReportScreenPorts.h"

#include "platform/reports/PrintSetupDialog.h"
#include "platform/reports/QtPreviewPort.h"
#include "platform/reports/SheetPrinter.h"

#include <QPrinter>

namespace platform {

ScreenPorts ReportScreenPorts()
{
    ScreenPorts ports;
    ports.previews = [](QtScreen& screen) { return std::make_unique<QtPreviewPort>(&screen); };
    ports.printer = [](QtScreen& screen) { return std::make_unique<SheetPrinter>(&screen); };
    ports.makePrinter = [] { return std::make_shared<QPrinter>(QPrinter::HighResolution); };
    ports.printSetup = OpenPrintSetup;
    return ports;
}

}  // namespace platform
