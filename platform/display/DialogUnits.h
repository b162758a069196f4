#pragma once
// Dialog units to pixels, the one rule the whole display uses: a dialog unit is
// 1.5 px across and 1.625 px down on a 96-dpi screen, scaled with the screen's
// logical dots per inch. Rectangles convert their edges, not their sizes, so that
// controls that touch in dialog units (a row of toolbar buttons) touch on screen.
// GUI thread only (the scale is read from the primary screen).

#include "platform/contract/Types.h"

#include <QRect>
#include <QSize>

namespace platform::du {

constexpr double kPixelsAcross = 1.5;
constexpr double kPixelsDown = 1.625;

// logicalDotsPerInch / 96 of the primary screen (1 without a screen).
double ScreenScale();

int XToPixels(int du);
int YToPixels(int du);
QRect ToPixels(const Rect& rect);
QSize ToPixels(int w, int h);

// Back to dialog units, rounded to the nearest unit (a size reported by the user's
// resizing); converting a dialog-unit size there and back gives the same size.
int XFromPixels(int px);
int YFromPixels(int px);

}  // namespace platform::du
