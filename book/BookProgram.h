#pragma once
// The program module of a book program: process entry, module start handler and the
// main program body.

#include "book/Content.h"
#include "platform/classlib/ProgramGlobals.h"
#include "platform/display/ProgramHost.h"

namespace book {

// The process entry. Runs the program with `content` and returns the exit code (0 on
// every path); the caller ends the process with it.
int BookEntry(const BookContent& content);
// Module start handler: 0 at start builds the program-wide objects; any other flag
// returns at once. Every program's is the same.
inline constexpr void (*BookGlobalsInit)(int flag) = platform::ProgramGlobalsInit;
// The main program body: set-up, the frame, tear-down.
void BookMain();
// What the program readies once its frame is up, so that the first page a child opens
// is as quick as the later ones: the sound library, and a rehearsal of a page window.
platform::WarmUp BookWarmUp(const BookContent& content);

}  // namespace book
