#pragma once
// The display on screen: shows the runtime's windows with Qt widgets and turns the
// user's input into runtime events.
//
// Threads: the DisplayPort calls come from runtime threads. Each one copies what it
// needs and hands it to the GUI thread through the GUI bridge; no widget is touched
// anywhere else. Calls that wait for the user (message box, file dialog, printer
// set-up) show their dialog without a nested event loop and block only the calling
// runtime thread, on a promise that the dialog (or the program's end) answers.
//
// Construct and destroy it on the GUI thread, with the QApplication running there.
// Only the program host and tests name this class: everything else goes through
// the DisplayPort contract, and the Qt ports through QtScreen.

#include "platform/contract/DisplayPort.h"
#include "platform/contract/NullBrowser.h"
#include "platform/contract/NullPreview.h"
#include "platform/contract/NullPrinter.h"
#include "platform/display/QtScreen.h"
#include "platform/display/ScreenPorts.h"

#include <functional>
#include <future>
#include <memory>

class QAction;
class QDialog;
class QMdiArea;
class QPrinter;
class QWidget;

namespace platform {

class PendingRequests;

class QtDisplay : public DisplayPort, public QtScreen {
public:
    // `ports`: the makers of the ports drawn above the display (see ScreenPorts.h);
    // one left out is the null one.
    explicit QtDisplay(const ScreenPorts& ports = {});
    // Closes every window and dialog it shows and answers every waiting request.
    ~QtDisplay() override;
    QtDisplay(const QtDisplay&) = delete;
    QtDisplay& operator=(const QtDisplay&) = delete;

    // DisplayPort: any thread.
    void WindowOpened(const WindowState& window) override;
    void WindowChanged(const WindowState& window) override;
    void ControlChanged(int window, const ControlState& control) override;
    void FocusChanged(int window, int field) override;
    void WindowClosed(int window) override;
    void CursorChanged(const std::string& name) override;
    void StandardAction(int window, int action) override;
    int MessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    void CancelPendingRequests() override;
    PreviewPort& Previews() override;
    PrinterPort& Printer() override;
    BrowserPort& Browsers() override;

    // QtScreen, and more for tests. GUI thread only: the widgets that show a runtime
    // window. Null when the display does not show that window or control.
    QWidget* WindowWidget(int window) const override;  // QMainWindow or QMdiSubWindow
    QWidget* WindowContents(int window) const;  // inside: toolbar strip and client area
    QWidget* ControlWidget(int window, int field) const override;
    QAction* MenuAction(int window, int field) const;
    QMdiArea* FrameArea(int window) const;      // application frames only
    // The printer that the printer set-up dialog sets up; null without the makers
    // (ScreenPorts.h).
    QPrinter* ChosenPrinter() override;

private:
    struct GuiSide;
    // Runs `task` on the GUI thread while this display lives; false if not queued.
    bool post(std::function<void(GuiSide&)> task);
    // Shows a dialog that a runtime thread waits on: `open` shows it on the GUI thread
    // (unless the request is cancelled first) and hands it the function its answer
    // goes to. The future gets that answer, or `cancelAnswer` when the request is
    // cancelled or nothing can show the dialog.
    using DialogOpener = std::function<QDialog*(GuiSide&, std::function<void(int)> onAnswer)>;
    std::future<int> showWaitedDialog(int cancelAnswer, DialogOpener open);

    std::shared_ptr<GuiSide> gui_;  // lives and dies on the GUI thread
    std::shared_ptr<PendingRequests> pending_;
    NullPreview nullPreviews_;
    NullPrinter nullPrinter_;
    NullBrowser nullBrowsers_;
    std::unique_ptr<PreviewPort> previews_;
    std::unique_ptr<PrinterPort> printer_;
    std::unique_ptr<BrowserPort> browsers_;
    std::function<QDialog*(QPrinter*, QWidget*, std::function<void(int)>)> printSetup_;
};

}  // namespace platform
