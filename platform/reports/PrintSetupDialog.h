#pragma once
// The printer set-up dialog, which the Qt display shows for the printer set-up action
// of a program that prints (ScreenPorts.h). GUI thread only.

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

// The dialog on `printer`, over `owner` and blocking no window, as the display shows
// every dialog a runtime thread waits on (QtDialogs.h): answers 1 when the user
// accepted it, 0 not. It deletes itself when closed.
QDialog* OpenPrintSetup(QPrinter* printer, QWidget* owner, std::function<void(int)> onAnswer);

}  // namespace platform
