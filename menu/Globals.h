#pragma once
// The menu program's program-wide objects and values: its own, and those that every
// program of the collection keeps. They live from the start of the runtime to the
// end of the process; the program module builds, sets up and tears them down, and
// every procedure of the menu uses them.

#include "menu/FixedText.h"
#include "platform/classlib/ProgramGlobals.h"

namespace menu {

// The document the ordering menu's snail-mail item asks for. Nothing reads it:
// the viewer always opens the price list.
extern ZText<20> ViewerDocument;

// The series' web site: scheme and host, no trailing slash. A build setting, so a
// publisher points the menu at its own site without touching the code.
extern const char* const SiteBaseAddress;

}  // namespace menu
