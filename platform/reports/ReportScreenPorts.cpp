#include "platform/reports/ReportScreenPorts.h"

#include "platform/reports/QtPreviewPort.h"
#include "platform/reports/SheetPrinter.h"

namespace platform {

ScreenPorts ReportScreenPorts()
{
    ScreenPorts ports;
    ports.previews = [](QtScreen& screen) { return std::make_unique<QtPreviewPort>(&screen); };
    ports.printer = [](QtScreen& screen) { return std::make_unique<SheetPrinter>(&screen); };
    return ports;
}

}  // namespace platform
