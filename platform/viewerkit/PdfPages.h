#pragma once
// The PDF pages of the document browser: the one part of it that needs QtPdf. QtPdf
// and what it draws in (its renderer, Qt's network library, the JPEG 2000 and
// Kerberos libraries) cost every start of a program that links them several
// milliseconds and megabytes, while most runs of the menu never show a PDF file. So
// the pages are built as a module of their own (pdfview/), which the browser loads
// the first time it shows a PDF file (PdfModule.h). This is the whole of what the
// browser and the module know of each other. GUI thread only.

#include <QString>

class QWidget;

namespace platform {

class PdfPages {
public:
    virtual ~PdfPages() = default;
    // The pages' widget: the pages fitted to its width, scrolled as one long column.
    // Its parent (given to the maker) owns it, and this object with it.
    virtual QWidget* Widget() = 0;
    // Opens `file`; true when it has at least one page to show. A file that cannot be
    // read shows nothing.
    virtual bool Load(const QString& file) = 0;
    // Shows nothing and lets go of the last file.
    virtual void Close() = 0;
};

}  // namespace platform

// The module's one entry point: makes the pages under `parent`. The number in the
// name is the version of this interface; a module built for another one is not used.
#define QUILLERY_PDF_PAGES_MAKER "quillery_make_pdf_pages_1"
using QuilleryMakePdfPages = platform::PdfPages* (*)(QWidget* parent);
