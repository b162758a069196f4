#pragma once
// A window of the runtime: its controls by field number and use name, its size,
// caption, focus, timer and alert keys. The runtime's window model is the truth; the
// display mirrors it (DisplayPort.h). The runtime prepares windows and keeps the
// list of them (Runtime.h); the link properties live in WindowLinks.cpp.

#include "platform/contract/DisplayPort.h"
#include "platform/contract/Layout.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Window;
using WindowPtr = std::shared_ptr<Window>;

// A window of the runtime. Prepared from a built-in layout by a runtime thread,
// which owns it: its events go to that thread's queue. Properties may be read
// from any thread; they are changed by the owner (and by the runtime on its behalf).
class Window : public std::enable_shared_from_this<Window> {
public:
    Window(int id, int owner, const WindowLayout& layout);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int Id() const { return id_; }
    int Owner() const { return owner_; }
    const WindowLayout& Layout() const { return layout_; }

    // OPEN: shows the window. Posts the open-window event to its loop.
    void Open();
    bool IsOpen() const;
    // Asks the window to close: posts the close-window event to its owner's queue.
    // Safe from any thread; the owner's loop ends when it handles the event.
    void PostClose();
    // Takes the window off the display (the owner does this when its loop ends).
    void Hide();

    // Controls. A field that the window does not have is ignored by setters and
    // reads as an empty control.
    bool HasField(int field) const;
    int FieldOf(const std::string& useName) const;  // 0 when absent
    ControlState Control(int field) const;
    std::vector<ControlState> Controls() const;
    std::string Text(int field) const;
    void SetText(int field, const std::string& text);
    void SetHidden(int field, bool hidden);
    void SetDisabled(int field, bool disabled);
    void SetRect(int field, const Rect& rect);
    void SetValue(int field, int value);
    void SetFont(int field, const Font& font);
    Rect DesignedRect(int field) const;

    // The window's own size (dialog units) and caption.
    Rect WindowRect() const;
    void SetWindowRect(const Rect& rect);  // the display reports a new size
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Gives `field` the keyboard focus: when the window opens, or at once when it is open.
    void SetFocusField(int field);

    // Timer: hundredths of a second; 0 stops it.
    void SetTimer(int hundredths);
    int Timer() const;
    // Alert keys: a key armed here reaches the window's loop as an alert-key event.
    // Armed for a control (`field`), only that key pressed in that control does, and
    // the event names the control; armed with field 0, the key anywhere in the window.
    void Alert(int keyCode, int field = 0);
    bool IsAlert(int keyCode, int field = 0) const;

    WindowState Snapshot() const;

    // --- links: regions, list styles, cursor, mouse ---
    // Creates a control of `kind` at run time under `field`, inside `parent` (0: the
    // window itself), shown, enabled, at (0, 0) with no size until it is placed. A
    // field the window already has is made afresh. Field 0 creates nothing (false).
    bool CreateControl(int field, ControlKind kind, int parent);
    // The font style: the weight (400, 700 ...) with the italic, underline and
    // strikeout bits of ControlSpec added. Setting it sets both parts.
    int FontStyle(int field) const;
    void SetFontStyle(int field, int style);
    Colour FontColour(int field) const;
    void SetFontColour(int field, Colour colour);
    // The named cursor shown over a control; empty: the window's default.
    std::string Cursor(int field) const;
    void SetCursor(int field, const std::string& cursor);
    // Immediate mouse events: the display reports mouse-in, mouse-move and mouse-out
    // of the control as they happen.
    void SetImmediate(int field, bool immediate);
    // A list's style table and the style numbers of its columns (0: none).
    ControlSpec::ListStyle ListStyleEntry(int field, int style) const;
    void SetListStyleFont(int field, int style, int fontStyle);
    void SetListStyleColour(int field, int style, Colour colour);
    int ColumnStyle(int field, int column) const;
    void SetColumnStyle(int field, int column, int style);
    // A list's current column, and the column, row and zone under the mouse (numbers
    // from 1; column and row 0 when the mouse is not over one; zone 0 means over a
    // cell, any other value a header or border). No display here draws a list (the Qt
    // display gives one a plain frame), so these stay 0 unless a test sets them.
    struct ListHit {
        int column = 0;
        int row = 0;
        int zone = 0;
        bool operator==(const ListHit&) const = default;
    };
    int ListColumn(int field) const;
    void SetListColumn(int field, int column);
    ListHit ListMouse(int field) const;
    void SetListMouse(int field, const ListHit& hit);
    // The mouse position in the window, in dialog units from the client area's top
    // left, as the display last reported it (rt::InputMouse).
    int MouseX() const;
    int MouseY() const;
    void SetMousePosition(int x, int y);

private:
    ControlState* find(int field);
    const ControlState* find(int field) const;
    void notifyControl(const ControlState& c);
    // Changes control `field` under the lock, then tells the display after unlocking;
    // a field the window does not have is left alone.
    void changeControl(int field, const std::function<void(ControlState&)>& change);

    const int id_;
    const int owner_;
    const WindowLayout layout_;
    int frame_ = 0;
    int ownerWindow_ = 0;
    mutable std::mutex mutex_;
    std::vector<ControlState> controls_;
    Rect rect_;
    std::string caption_;
    int focus_ = 0;
    bool open_ = false;
    int timer_ = 0;
    std::set<std::pair<int, int>> alerts_;  // key code, field (0: the whole window)

    // links: list state reported by the display, and the mouse position
    std::map<int, int> listColumns_;
    std::map<int, ListHit> listMouse_;
    int mouseX_ = 0;
    int mouseY_ = 0;
};

}  // namespace platform
