#pragma once
// The window runtime: runtime threads with their event queues, windows owned by the
// thread that prepared them, controls addressed by field number or use name, and the
// per-thread "current event" that ACCEPTED, EVENT, FIELD and KEYCODE report.
//
// Thread model: the process's real main thread runs the display and never runs
// procedure code. The program body runs on the program thread; START runs a named
// procedure on a further runtime thread. Each runtime thread has one event queue;
// a window's loop blocks on it.

#include "platform/display/DisplayPort.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Layout.h"

#include <cstddef>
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
    void Alert(int keyCode);
    bool IsAlert(int keyCode) const;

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
    // What the display reports of a list: its current column, and the column, row
    // and zone under the mouse (numbers from 1; column and row 0 when the mouse is
    // not over one; zone 0 means over a cell, any other value a header or border).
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

    const int id_;
    const int owner_;
    const WindowLayout layout_;
    int frame_ = 0;
    mutable std::mutex mutex_;
    std::vector<ControlState> controls_;
    Rect rect_;
    std::string caption_;
    int focus_ = 0;
    bool open_ = false;
    int timer_ = 0;
    std::set<int> alerts_;

    // links: list state reported by the display, and the mouse position
    template <typename Change>
    void changeControl(int field, Change change);
    std::map<int, int> listColumns_;
    std::map<int, ListHit> listMouse_;
    int mouseX_ = 0;
    int mouseY_ = 0;
};

// Procedures that START can run, by name. One table per program.
using Procedure = std::function<void()>;
using ProcedureTable = std::map<std::string, Procedure>;

namespace rt {

// --- process and display ---------------------------------------------------------

// The display in use (ScreenlessDisplay() until one is installed). Install before any
// runtime thread runs; the caller keeps it alive until the runtime is shut down.
void SetDisplay(DisplayPort* display);
DisplayPort& Display();

// The runtime's version, which CheckVersion compares against. Tests lower it.
constexpr int kRuntimeVersion = 508;
void SetRuntimeVersion(int version);
// The version test: 0 when the runtime is older than the program needs.
int CheckVersion(int major, int minor, int flags);

// --- threads ---------------------------------------------------------------------

void SetProcedures(const ProcedureTable& table);
// START: runs the named procedure on a new runtime thread with the given stack size
// and returns its thread number at once; 0 (and nothing started) when the name has
// no procedure behind it or the runtime is closing down.
int Start(const std::string& procedure, std::size_t stackSize);
// Runs `body` on a new runtime thread (the program thread and tests use this).
int StartThread(std::function<void()> body, std::size_t stackSize);
// The smallest stack a runtime thread is given, whatever is asked for.
std::size_t StackFloor();
// Number of the calling runtime thread (0 on a thread the runtime did not start).
int ThreadNumber();
// Ends every runtime thread but the caller's: closes their windows, answers their
// waiting display requests, refuses new STARTs, and joins them.
void EndOtherThreads();
// Joins every finished runtime thread and returns how many are still running.
int ReapThreads();
// Waits (with a timeout) until no runtime thread but the caller's runs.
bool WaitForThreads(int timeoutMs);
bool ClosingDown();
// Requests that wait for the user outside the display's own (a print preview, a file
// dialog) register how to answer them with their cancel answer; EndOtherThreads runs
// every registered hook along with the display's CancelPendingRequests. A hook
// registered while the runtime is already closing down runs at once.
int AddCancelHook(std::function<void()> hook);
void RemoveCancelHook(int token);
// Lets START run again after EndOtherThreads (a test runs several programs).
void ResetClosingDown();

// --- windows ---------------------------------------------------------------------

// Prepares a window from a built-in layout for the calling thread (not shown yet).
WindowPtr Prepare(const std::string& label, const std::string& structure);
WindowPtr Prepare(const WindowLayout& layout);
// Releases a window prepared by this thread: takes it off the display. A main
// window's release ends every other runtime thread first.
void Release(WindowPtr& window);
// Every window that is prepared now (any thread), for tests and the display.
std::vector<WindowPtr> Windows();
WindowPtr FindWindow(int id);
// The application frame that MDI child windows open in (0 when none is open).
int AppFrame();

// --- events ----------------------------------------------------------------------

// POST: puts an event for a control of a window into its owner's queue.
void Post(int event, int field, const WindowPtr& window);
void Post(int event, int field, int window, int keyCode = 0);
// The calling thread's queue.
EventQueue& Queue();

// The event being handled on the calling thread.
void SetCurrentEvent(const Event& e);
int EventCode();   // EVENT()
int Field();       // FIELD()
int Accepted();    // ACCEPTED(): the field of the current accepted event, else 0
int KeyCode();     // KEYCODE()
void SetKeyCode(int keyCode);  // SETKEYCODE

// --- input from the display (called on the display's thread) ---------------------

void InputAccepted(int window, int field);
void InputKey(int window, int keyCode);   // a key or mouse button
void InputClose(int window);              // the user closes the window
void InputSized(int window, const Rect& rect);
void InputFocusLost(int window);
void InputEvent(int window, int event, int field);  // any other event

}  // namespace rt
}  // namespace platform
