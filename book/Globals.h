#pragma once
// The book program's program-wide objects and values: the content it was built with,
// and those that every program of the collection keeps. They live from the start of
// the runtime to the end of the process; the program module builds, sets up and
// tears them down, and every procedure uses them.

#include "book/Content.h"
#include "platform/classlib/ProgramGlobals.h"

namespace book {

// The content this program was built with.
const BookContent& Book();
void SetBook(const BookContent& content);

}  // namespace book
