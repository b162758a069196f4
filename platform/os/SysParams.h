#pragma once
// The system-parameters call, for the one setting the programs use: whether windows
// are dragged with their contents ("full-window dragging").
//
// The setting lives in the user's profile, the file quillery/desktop.ini under the
// XDG config folder ($XDG_CONFIG_HOME, else ~/.config): key DragFullWindows (1 or 0)
// in section [Desktop]. No file, no key, or a value other than 0 or 1 means on (1),
// which is the desktop's usual default. Every program reads the file when it asks,
// so a change one program saves is seen by the next.
//
// A change made without SPIF_UPDATEINIFILE is not saved: it holds for this process
// only. SPIF_SENDCHANGE is accepted; there is no one to tell on this desktop.
//
// A program switches dragging off on its way to its first window, and a child should
// not wait for a slow disk to flush before anything shows: a saved switch-off is
// written (to a temporary file, flushed, renamed) by a writer thread of its own, and
// this process sees it as done at once; when no thread can be started for it, it is
// written in place before the call returns. A switch-on is on the disk before the
// call returns. The saves land in the order they were asked for: one that a later save
// outdates before it is in place is dropped. The process's end waits for the writer.
// A profile that cannot be saved is named on standard error, once (SaveFailures.h).
//
// Dragging switched off from on carries a mark of the process that did it
// (DragSwitchedOffBy, see ProcessMark.h). A program killed before it could switch it
// on again would otherwise leave it off for good, and the next start would take that
// for the user's own choice: a query that finds it switched off by a process that no
// longer runs puts the user's setting (on) back first.

#include <functional>
#include <string>

namespace platform {

constexpr unsigned SPI_SETDRAGFULLWINDOWS = 37;
constexpr unsigned SPI_GETDRAGFULLWINDOWS = 38;
constexpr unsigned SPIF_UPDATEINIFILE = 1;
constexpr unsigned SPIF_SENDCHANGE = 2;

// SPI_GETDRAGFULLWINDOWS: stores the flag (0 or 1) as a 32-bit int at pvParam.
// SPI_SETDRAGFULLWINDOWS: uiParam is the new flag (non-zero = on); pvParam unused.
// Returns non-zero on success, 0 on failure (unknown action, null pvParam for a
// query, or a profile that could not be written).
int SystemParametersInfo(unsigned action, unsigned uiParam, void* pvParam, unsigned fWinIni);

// The profile file the setting is kept in; empty when no config folder is known.
std::string DesktopSettingsPath();

// For ends that never reach the program's own restore (the display's connection lost,
// an end forced after a signal): when this process switched dragging off in the
// user's profile and has not switched it on again, switches it on there. True when it
// did. Safe from any thread; gives up rather than wait long for a call in progress.
// It also runs by itself at exit() once dragging has been switched off.
bool RestoreDragSettingLeftOff();

// Waits until every save handed to the writer thread is in place (or dropped).
void WaitForDragSettingSaves();

// Runs on the writer thread before each flush: a test holds it there to play a slow
// disk.
void SetProfileFlushHookForTest(std::function<void()> hook);

// Waits for the writer, then forgets a change that was made for this process only, and which profile this
// process switched dragging off in (tests start clean). A global, as the setting
// itself is the process's and the user's, not an object's.
void ResetSystemParametersForTest();

}  // namespace platform
