#pragma once
// The dialogs a runtime thread waits on. Each is shown without exec(): the GUI
// thread's loop keeps running, and `onAnswer` gets the answer when the dialog
// finishes (also when it is closed from outside). The dialog deletes itself when
// closed. It stands over `owner` (the window that asked; null: none), which the
// window manager keeps it above, and goes with it; it blocks no window, as the
// runtime's requests block only the thread that asked (and that thread waits
// anyway). GUI thread only.

#include "platform/contract/DisplayPort.h"

#include <functional>

class QDialog;
class QWidget;

namespace platform {

// A message box: caption, text ("|" breaks the line), icon, buttons (none: one OK),
// default button. The answer is the 1-based number of the button pressed; closing
// the box otherwise answers its last button.
QDialog* OpenMessageBox(const MessageBoxRequest& request, QWidget* owner, std::function<void(int)> onAnswer);
// What a message box answers when it is cancelled: its last button.
int MessageBoxCancelAnswer(const MessageBoxRequest& request);

// Shows `dialog` without blocking any window (see above).
void ShowModeless(QDialog* dialog);

}  // namespace platform
