#pragma once
// The file dialog on the Qt display: a QFileDialog opened with open(), never exec(),
// so the GUI thread's loop keeps running while the calling runtime thread waits.

#include "platform/contract/DisplayPort.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {

// Shows the dialog for `request` over the widget `parent` gives (asked on the GUI
// thread; null: no parent) and waits for the pick. A cancel, a dialog closed with
// its window, the program ending (through the runtime's cancel hooks) and a call on
// the GUI thread itself, which cannot wait, all answer nullopt.
std::optional<std::string> AskQtFileDialog(const FileDialogRequest& request, std::function<QWidget*()> parent);

}  // namespace platform
