#pragma once
// The program module of a book program: process entry, module start handler and the
// main program body.

#include "book/Content.h"

namespace book {

// The process entry. Runs the program with `content` and returns the exit code (0 on
// every path); the caller ends the process with it.
int BookEntry(const BookContent& content);
// Module start handler: 0 at start builds the program-wide objects; any other flag
// returns at once.
void BookGlobalsInit(int flag);
// The main program body: set-up, the frame, tear-down.
void BookMain();

}  // namespace book
