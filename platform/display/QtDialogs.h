#pragma once
// The dialogs a runtime thread waits on. Each is shown with open(), never exec():
// the GUI thread's loop keeps running, and `onAnswer` gets the answer when the
// dialog finishes (also when it is closed from outside). The dialog deletes itself
// when closed. GUI thread only.

#include "platform/runtime/DisplayPort.h"

#include <functional>

class QDialog;

namespace platform {

// A message box: caption, text ("|" breaks the line), icon, buttons (none: one OK),
// default button. The answer is the 1-based number of the button pressed; closing
// the box otherwise answers its last button.
QDialog* OpenMessageBox(const MessageBoxRequest& request, std::function<void(int)> onAnswer);
// What a message box answers when it is cancelled: its last button.
int MessageBoxCancelAnswer(const MessageBoxRequest& request);

}  // namespace platform
