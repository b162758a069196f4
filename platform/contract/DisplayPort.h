#pragma once
// The display contract: the one door between the program and the screen. Everything
// that shows something or waits for the user is an operation of it, or of a port it
// hands out (the print preview, the printer, the document browser). Nothing outside
// platform/display/ asks which display is installed; it asks rt::Display().
//
// The runtime's window model is the truth; a display is a view of it: it is told about
// windows and control changes through snapshots, and it turns the user's input back
// into runtime events (rt::Input*).
//
// Two displays keep the contract:
//   - QtDisplay shows everything with Qt widgets. The ports that are drawn by
//     libraries above the display (preview and printer in reports/, the browser in
//     viewerkit/) are handed to it when it is made (ScreenPorts.h); a port the
//     program did not give it is the null one.
//   - NullDisplay shows nothing. The whole model still runs behind it; it records
//     what a user would have been shown and answers every question with the answer a
//     test installed, else the one given below under "null:". A test may also install
//     a port object of its own in place of a null port.
//
// Threads: every operation may be called from any runtime thread, and all of them
// return without the display nesting an event loop of its own. Calls that wait for
// the user (message box, file dialog, printer set-up, preview) block only the calling
// thread; on the display's own thread they cannot wait and give their cancel answer.
// The contract is a layer of its own (platform/contract/), below the runtime that
// calls it: this header, the ports and the null display use the C++ standard library
// alone, no Qt and nothing of the runtime's threads or windows. So the runtime, which
// uses no Qt, holds a NullDisplay until a program installs its display.

#include "platform/contract/BrowserPort.h"
#include "platform/contract/Layout.h"
#include "platform/contract/PreviewPort.h"
#include "platform/contract/PrinterPort.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The current state of one control, as the display shows it.
struct ControlState : ControlSpec {
    int value = 0;  // progress bars: 0..100
};

struct WindowState {
    int id = 0;
    int owner = 0;   // runtime thread number
    int frame = 0;   // MdiChild: id of the application frame it opens in; 0: none
    // The window it stands over and belongs to, as it opened (ThreadWindow.h): the
    // newest window open on its thread, or the one its thread was started from; 0:
    // none (a program's main window).
    int ownerWindow = 0;
    WindowLayout layout;            // the layout it was prepared from (controls: designed)
    Rect rect;                      // current size (dialog units)
    std::string caption;
    int focus = 0;                  // field that has the focus when it opens
    std::vector<ControlState> controls;
};

enum class MessageIcon { None, Information, Exclamation, Question, Stop };

struct MessageBoxRequest {
    std::string caption;
    std::string text;  // "|" marks a line break
    MessageIcon icon = MessageIcon::None;
    std::vector<std::string> buttons;  // empty: one OK button
    int defaultButton = 1;             // 1-based
    // The window the box stands over; 0: the asking thread's (OwnerWindow()).
    int window = 0;
};

// Flags of the runtime's file dialog, as the runtime numbered them.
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
    int window = 0;      // the window it stands over and belongs to (0: none)
};

class DisplayPort {
public:
    virtual ~DisplayPort() = default;

    // ---- The window model's mirror (return at once; the display catches up) ----
    virtual void WindowOpened(const WindowState& window) = 0;
    virtual void WindowChanged(const WindowState& window) = 0;  // caption or size
    virtual void ControlChanged(int window, const ControlState& control) = 0;
    // The window's program gives `field` the focus (its first field, or later). A
    // control that cannot take the focus (hidden, disabled, a picture) passes it to
    // the next one in field order that can; when none can, no control has it.
    virtual void FocusChanged(int window, int field) = 0;
    virtual void WindowClosed(int window) = 0;
    // The application's cursor changed (SETCURSOR; "" is the standard cursor). Calls
    // come one at a time, in the order the changes took effect. Null: recorded.
    virtual void CursorChanged(const std::string& name) = 0;

    // ---- Requests ----------------------------------------------------------------
    // Standard actions the display carries out itself: tile, cascade, arrange icons
    // (return when done) and printer set-up (waits until the user closes the dialog;
    // the printer picked is the one Printer() prints on). Others are not the
    // display's and are ignored. Null: recorded, nothing done.
    virtual void StandardAction(int window, int action) = 0;
    // Shows a message box and returns the 1-based number of the button pressed; a box
    // closed otherwise, or cancelled, answers its last button.
    // Null: recorded; the installed answer, else the default button.
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    // Shows the file dialog and returns the full path picked, or nullopt when the
    // user cancels (also when the program ends meanwhile).
    // Null: the installed answer, else nullopt (nobody there to pick a file).
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;
    // The program is ending: answer every waiting message box and printer set-up with
    // its cancel answer. (Previews and file dialogs are answered through the
    // runtime's cancel hooks.) Null: nothing waits.
    virtual void CancelPendingRequests() = 0;

    // ---- Ports it hands out (any thread; they live as long as the display) ------
    // Null preview: recorded; the installed answer, else preview::Exit.
    virtual PreviewPort& Previews() = 0;
    // Null printer: recorded; every job answers printed.
    virtual PrinterPort& Printer() = 0;
    // Null browser: no browser gets a widget.
    virtual BrowserPort& Browsers() = 0;
};

// The display the runtime uses while no program has installed one: a null display
// of the process's own (NullDisplay.cpp).
DisplayPort& ScreenlessDisplay();

}  // namespace platform
