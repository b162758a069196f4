#pragma once
// What the runtime asks of a display. The runtime's window model is the truth; a
// display is a view of it: it is told about windows and control changes through
// snapshots, and it turns the user's input back into runtime events (rt::Input*).
//
// Every call comes from a runtime thread. Calls that wait for the user (message
// boxes, printer set-up) block that thread until the display answers; a display
// never nests an event loop of its own for them.

#include "platform/runtime/Layout.h"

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
};

class DisplayPort {
public:
    virtual ~DisplayPort() = default;

    virtual void WindowOpened(const WindowState& window) = 0;
    virtual void WindowChanged(const WindowState& window) = 0;  // caption or size
    virtual void ControlChanged(int window, const ControlState& control) = 0;
    virtual void WindowClosed(int window) = 0;
    // Standard actions the display carries out itself (tile, cascade, arrange,
    // window list, printer set-up). Returns when done.
    virtual void StandardAction(int window, int action) = 0;
    // Shows a message box and returns the 1-based number of the button pressed.
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    // The program is ending: answer every waiting request with its cancel answer.
    virtual void CancelPendingRequests() = 0;
};

}  // namespace platform
