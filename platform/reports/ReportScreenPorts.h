#pragma once
// The reports' ports for a Qt display (see ScreenPorts.h): the print preview window
// and the printer that prints on the printer picked in the display's set-up dialog.
// A program that prints passes these to RunProgram.

#include "platform/display/ScreenPorts.h"

namespace platform {

ScreenPorts ReportScreenPorts();

}  // namespace platform
