#pragma once
// Finds and loads the module that shows PDF pages (PdfPages.h), the first time a
// document browser needs it, and never before: a program that shows no PDF file maps
// none of QtPdf's libraries. Where it is looked for, and what is said when it is
// missing: os/ProgramModule.h. When it cannot be loaded, the browser shows a PDF file
// as it shows any file it cannot show.

#include "platform/viewerkit/PdfPages.h"

namespace platform {
class ProgramModule;
}

namespace platform::pdfmodule {

inline constexpr const char* kFileName = "quillery-pdfview.so";

// New pages under `parent`, from the module; null when the module cannot be loaded.
// GUI thread only.
PdfPages* MakePages(QWidget* parent);

// The module itself: its test seams (ProgramModule.h).
ProgramModule& Module();

}  // namespace platform::pdfmodule
