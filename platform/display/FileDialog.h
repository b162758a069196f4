#pragma once
// FILEDIALOG: the runtime's file dialog, a request to the display like a message
// box. The calling runtime thread waits for the answer; the display shows the
// dialog without a nested event loop of its own (on Qt: a QFileDialog opened with
// open()). With no screen (the null display) the answer comes from what a test
// installs; with nothing installed the user "cancels".

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Flags of FILEDIALOG, as the runtime numbered them.
namespace filedialog {
constexpr int Save = 1;       // a save dialog (otherwise an open dialog)
constexpr int KeepDir = 2;    // leave the current folder where it was
constexpr int NoError = 4;
constexpr int Multi = 8;
constexpr int LongName = 16;  // long file names (this system has no others)
constexpr int Directory = 32;
}  // namespace filedialog

struct FileDialogRequest {
    std::string title;
    // Pairs of description and pattern, all separated by "|":
    // "PDF|*.pdf|All Files|*.*".
    std::string filter;
    int flags = 0;
    std::string folder;  // where the dialog starts: the current folder
    std::string file;    // the file name offered (the variable's value)
};

// What the user picks: a full path, or nullopt for a cancel.
using FileDialogAnswer = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// Test seam: every later dialog is answered by `answer` (on the asking thread)
// instead of being shown. An empty function puts the display back in charge.
void SetFileDialogAnswerForTest(FileDialogAnswer answer);

// Asks the display (or the installed answer). Blocks the calling runtime thread
// until the user has answered; on the GUI thread itself it cannot wait and cancels.
std::optional<std::string> AskFileDialog(const FileDialogRequest& request);

// FILEDIALOG(title, variable, filter, flags): the dialog starts in the current
// folder with the file name of `variable` offered. After a pick `variable` holds
// the file's full path and the result is true; unless the flags hold KeepDir, the
// current folder is then the folder of that file, as the platform's open dialog
// left it. A cancel changes neither and gives false.
bool FileDialog(const std::string& title, std::string& variable, const std::string& filter, int flags);

// "Htm|*.htm|PDF|*.pdf" as Qt's file dialog reads a filter: "Htm (*.htm);;PDF (*.pdf)".
// A description without its pattern is dropped.
std::string QtFileFilter(const std::string& filter);

}  // namespace platform
