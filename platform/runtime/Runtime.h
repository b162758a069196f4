#pragma once
// The window runtime: runtime threads with their event queues, windows owned by the
// thread that prepared them, controls addressed by field number or use name, and the
// per-thread "current event" that ACCEPTED, EVENT, FIELD and KEYCODE report.
//
// Thread model: the process's real main thread runs the display and never runs
// procedure code. The program body runs on the program thread; START runs a named
// procedure on a further runtime thread. Each runtime thread has one event queue;
// a window's loop blocks on it.
//
// This header gives the whole runtime: its threads (Threads.h), its window list
// (WindowList.h) and its events and input (Events.h), and here the display it calls
// and its version.

#include "platform/contract/DisplayPort.h"
#include "platform/contract/Layout.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Events.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/WindowList.h"

namespace platform::rt {

// The display in use (ScreenlessDisplay() until one is installed). Install before any
// runtime thread runs; the caller keeps it alive until the runtime is shut down.
void SetDisplay(DisplayPort* display);
DisplayPort& Display();

// The runtime's version, which CheckVersion compares against. Tests lower it.
constexpr int kRuntimeVersion = 508;
void SetRuntimeVersion(int version);
// The version test: 0 when the runtime is older than the program needs.
int CheckVersion(int major, int minor, int flags);

}  // namespace platform::rt
