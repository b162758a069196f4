#pragma once
// The window runtime: runtime threads with their event queues, windows owned by the
// thread that prepared them, controls addressed by field number or use name, and the
// per-thread "current event" that ACCEPTED, EVENT, FIELD and KEYCODE report.
//
// Thread model: the process's real main thread runs the display and never runs
// procedure code. The program body runs on the program thread; START runs a named
// procedure on a further runtime thread. Each runtime thread has one event queue;
// a window's loop blocks on it.

#include "platform/runtime/DisplayPort.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Layout.h"
#include "platform/runtime/Window.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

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
// A key or mouse button, pressed in control `field` (0: the window itself).
void InputKey(int window, int keyCode, int field = 0);
void InputClose(int window);              // the user closes the window
void InputSized(int window, const Rect& rect);
void InputFocusLost(int window);
void InputEvent(int window, int event, int field);  // any other event

}  // namespace rt
}  // namespace platform
