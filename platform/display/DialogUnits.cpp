/*
 * Converts between dialog units and pixels using the primary screen's logical DPI, which is read
 * again on every call.
 */
#include "platform/display/DialogUnits.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform::du {

double ScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // A zero or negative DPI falls back to scale 1, which also keeps the FromPixels divisions off
    // zero.
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

int XToPixels(int du)
{
    return static_cast<int>(std::lround(du * kPixelsAcross * ScreenScale()));
}

int YToPixels(int du)
{
    return static_cast<int>(std::lround(du * kPixelsDown * ScreenScale()));
}

QRect ToPixels(const Rect& rect)
{
    const int left = XToPixels(rect.x);
    const int top = YToPixels(rect.y);
    // Edges are rounded rather than sizes: at scale 1, x=0 w=1 spans 0..lround(1.5)=2, and a
    // neighbour at x=1 also starts at 2, so the two touch.
    return QRect(left, top, XToPixels(rect.x + rect.w) - left, YToPixels(rect.y + rect.h) - top);
}

QSize ToPixels(int w, int h)
{
    return QSize(XToPixels(w), YToPixels(h));
}

int XFromPixels(int px)
{
    return static_cast<int>(std::lround(px / (kPixelsAcross * ScreenScale())));
}

int YFromPixels(int px)
{
    return static_cast<int>(std::lround(px / (kPixelsDown * ScreenScale())));
}

}  // namespace platform::du
