/*
 * Holds the one PDF module record, made on first use, and turns its entry point into a maker of
 * pages.
 */
#include "platform/viewerkit/PdfModule.h"

#include "platform/os/ProgramModule.h"

namespace platform::pdfmodule {

ProgramModule& Module()
{
    static ProgramModule module(kFileName, QUILLERY_PDF_PAGES_MAKER, "PDF files cannot be shown");
    return module;
}

PdfPages* MakePages(QWidget* parent)
{
    // A null entry gives null pages.
    const auto make = reinterpret_cast<QuilleryMakePdfPages>(Module().Entry());
    return make ? make(parent) : nullptr;
}

}  // namespace platform::pdfmodule
