#pragma once
// Finds and loads the module that shows PDF pages (PdfPages.h), the first time a
// document browser needs it, and never before: a program that shows no PDF file maps
// none of QtPdf's libraries.
//
// The module, "quillery-pdfview.so", is looked for in the running program's own
// folder, then in the module folder the build names relative to it: an installed
// program's <libdir>/quillery (`cmake --install` puts it there), and the build
// tree's copy of that layout beside build/bin. It is loaded once and stays loaded to
// the end of the process. When it cannot be loaded, the browser shows a PDF file as
// it shows any file it cannot show, and standard error says why, once.

#include "platform/viewerkit/PdfPages.h"

#include <string>
#include <vector>

namespace platform::pdfmodule {

inline constexpr const char* kFileName = "quillery-pdfview.so";

// New pages under `parent`, from the module; null when the module cannot be loaded.
// GUI thread only.
PdfPages* MakePages(QWidget* parent);

// The folders looked in, in order, by a program in `programFolder` looks in (an empty one has none).
std::vector<std::string> FoldersFor(const std::string& programFolder);

// Test seams. The folders looked in, in place of the program's own (empty: the
// program's). A global, like the program's folder it stands for.
void SetFoldersForTest(std::vector<std::string> folders);
// How many times a module file was opened: at most once in a process that found it.
int LoadsForTest();
// Forgets a module that was not found, so that the next MakePages looks again.
void ForgetMissingForTest();

}  // namespace platform::pdfmodule
