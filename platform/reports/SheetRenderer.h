#pragma once
// Draws report pages with QPainter: onto page images for the preview (and tests) and
// onto the printer. Every picture is scaled to fill its rectangle; every string is
// drawn after all pictures, so it lies over any picture it overlaps whatever its field
// number. A string with no size takes the size of its text.
//
// Drawing text needs a deep stack (QPainter::drawText takes about 80 KB), so this
// runs on the display's thread or on a worker, never on a procedure thread.

#include "platform/contract/ReportPage.h"

#include <QImage>
#include <QRectF>

#include <string>

class QPainter;

namespace platform {

class SheetRenderer {
public:
    // Paints `page` so that the whole page fills `target` (painter coordinates).
    static void Paint(QPainter& painter, const ReportPage& page, const QRectF& target);
    // The page on white paper at `dpi` dots per inch.
    static QImage Render(const ReportPage& page, double dpi);
    // A built-in picture, decoded once per process and shared (null when the program
    // has no such picture).
    static QImage Picture(const std::string& fileName);
    // Where a control lands in a page image of `dpi` (for tests and the preview).
    static QRectF PlaceOf(const Rect& rect, double dpi);
};

}  // namespace platform
