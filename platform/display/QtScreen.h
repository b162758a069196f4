#pragma once
// What the Qt display lends the Qt ports it hands out (ScreenPorts.h): the widgets it
// shows the runtime's windows with, and the printer its printer set-up dialog sets
// up. A port drawn by a library above the display reaches the screen through this,
// never by asking which display is installed. GUI thread only; null when the display
// does not show that window or control.

class QPrinter;
class QWidget;

namespace platform {

class QtScreen {
public:
    virtual QWidget* WindowWidget(int window) const = 0;  // QMainWindow or QMdiSubWindow
    virtual QWidget* ControlWidget(int window, int field) const = 0;
    // The printer the user picked in the printer set-up dialog; it starts as the
    // system's default. Null when the program was given no printer (ScreenPorts.h).
    virtual QPrinter* ChosenPrinter() = 0;

protected:
    ~QtScreen() = default;
};

}  // namespace platform
