#pragma once
// FILEDIALOG: the runtime's file dialog, a request to the display like a message
// box (DisplayPort::ChooseFile). The calling runtime thread waits for the answer.

#include "platform/contract/DisplayPort.h"

#include <string>

namespace platform {

// FILEDIALOG(title, variable, filter, flags): the dialog starts in the current
// folder with the file name of `variable` offered, over the calling thread's window
// in front. After a pick `variable` holds the file's full path and the result is
// true; unless the flags hold KeepDir, the current folder is then the folder of that
// file, as the platform's open dialog left it. A cancel changes neither and gives
// false.
bool FileDialog(const std::string& title, std::string& variable, const std::string& filter, int flags);

}  // namespace platform
