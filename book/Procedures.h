#pragma once
// The book program's procedures by name: what START runs.

#include "book/Content.h"

namespace book {

// Makes the book's layouts the program's built-in layouts and its procedures the
// ones START can run.
void RegisterContent(const BookContent& content);

// Stands for a procedure the book declares but does not contain: tells the user
// through the standard "Procedure not defined" message and opens no window.
void MissingProcedure(const std::string& name);

}  // namespace book
