#pragma once
// The display on screen: shows the runtime's windows with Qt widgets and turns the
// user's input into runtime events.
//
// Threads: the DisplayPort calls come from runtime threads. Each one copies what it
// needs and hands it to the GUI thread through the GUI bridge; no widget is touched
// anywhere else. Calls that wait for the user (message box, printer set-up) show
// their dialog without a nested event loop and block only the calling runtime
// thread, on a promise that the dialog (or CancelPendingRequests) answers.
//
// Construct and destroy it on the GUI thread, with the QApplication running there.

#include "platform/display/DisplayPort.h"

#include <functional>
#include <memory>

class QAction;
class QMdiArea;
class QPrinter;
class QWidget;

namespace platform {

class PendingRequests;

class QtDisplay : public DisplayPort {
public:
    QtDisplay();
    // Closes every window and dialog it shows and answers every waiting request.
    ~QtDisplay() override;
    QtDisplay(const QtDisplay&) = delete;
    QtDisplay& operator=(const QtDisplay&) = delete;

    // DisplayPort: any thread.
    void WindowOpened(const WindowState& window) override;
    void WindowChanged(const WindowState& window) override;
    void ControlChanged(int window, const ControlState& control) override;
    void WindowClosed(int window) override;
    void StandardAction(int window, int action) override;
    int MessageBox(const MessageBoxRequest& request) override;
    void CancelPendingRequests() override;

    // GUI thread only: the widgets that show a runtime window, for tests and for the
    // pieces that put widgets of their own into a window (a browser into a Host
    // control). Null when the display does not show that window or control.
    QWidget* WindowWidget(int window) const;    // QMainWindow or QMdiSubWindow
    QWidget* WindowContents(int window) const;  // inside: toolbar strip and client area
    QWidget* ControlWidget(int window, int field) const;
    QAction* MenuAction(int window, int field) const;
    QMdiArea* FrameArea(int window) const;      // application frames only
    // The printer that the printer set-up dialog sets up.
    QPrinter* Printer();

private:
    struct GuiSide;
    // Runs `task` on the GUI thread while this display lives; false if not queued.
    bool post(std::function<void(GuiSide&)> task);

    std::shared_ptr<GuiSide> gui_;  // lives and dies on the GUI thread
    std::shared_ptr<PendingRequests> pending_;
};

}  // namespace platform
