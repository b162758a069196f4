#pragma once
// The ports a Qt display hands out that are drawn by libraries above it: the print
// preview and the printer (reports/), the document browser (viewerkit/). The display
// library cannot name them without depending on the libraries that depend on it, so
// a program passes their makers in when it starts its display (RunProgram, or a test
// that makes a QtDisplay): the reports give theirs with ReportScreenPorts(), the
// viewer kit with BrowserScreenPorts(). A port left out is the null one, which keeps
// a program that shows no documents from linking the browser's libraries at all.
//
// Each maker runs once, on the GUI thread, while the display is made, and gets the
// display's Qt side (QtScreen.h), which the port may use for as long as it lives;
// the display destroys its ports before itself.

#include "platform/contract/BrowserPort.h"
#include "platform/contract/PreviewPort.h"
#include "platform/contract/PrinterPort.h"

#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

class QtScreen;

struct ScreenPorts {
    std::function<std::unique_ptr<PreviewPort>(QtScreen&)> previews;
    std::function<std::unique_ptr<PrinterPort>(QtScreen&)> printer;
    std::function<std::unique_ptr<BrowserPort>(QtScreen&)> browsers;
    // The printer that the printer set-up dialog sets up (made when first wanted;
    // null when there is no printer support), and that dialog on it over `owner`
    // (QtDialogs.h), answering 1 when the user accepted it. Qt's printer support is
    // the reports' (a module a program loads when it first prints). Left out, there
    // is no printer to set up, and the set-up action returns at once.
    std::function<std::shared_ptr<QPrinter>()> makePrinter;
    std::function<QDialog*(QPrinter* printer, QWidget* owner, std::function<void(int)> onAnswer)> printSetup;
};

}  // namespace platform
