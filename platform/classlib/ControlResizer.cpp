/*
 * Moves and sizes a window's client-area controls to follow the window's size. Setup picks the
 * strategy and the size limits, and Bind records the window's designed rectangle. ResizeAll places
 * each client control from its designed rectangle. Strategy 1 stretches only Host controls and
 * keeps their right and bottom margins; any other strategy scales every coordinate in proportion.
 */
#include "platform/classlib/ControlResizer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A source size of 0 or below returns the value unscaled, so nothing divides by zero; e.g.
// scale(60, 634, 317) is 120.
int scale(int value, int to, int from)
{
    if (from <= 0)
        return value;
    return static_cast<int>(std::lround(static_cast<double>(value) * to / from));
}

bool contains(const Rect& outer, const Rect& inner)
{
    return outer.w > 0 && outer.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void ControlResizer::Setup(unsigned char strategy, unsigned char setMinSize, unsigned char setMaxSize)
{
    strategy_ = strategy;
    setMin_ = setMinSize != 0;
    setMax_ = setMaxSize != 0;
}

void ControlResizer::Bind(const WindowPtr& window)
{
    window_ = window;
    if (window_)
        designedWindow_ = window_->Layout().rect;
}

void ControlResizer::AssignParents()
{
    parents_.clear();
    if (!window_)
        return;
    const auto& controls = window_->Layout().controls;
    for (const ControlSpec& c : controls) {
        if (c.placement != Placement::Client)
            continue;
        // The parent is the last other client control, pictures excepted, whose positive-sized
        // rectangle wholly holds this one; 0 if there is none.
        int parent = 0;
        for (const ControlSpec& p : controls)
            if (p.field != c.field && p.placement == Placement::Client && p.kind != ControlKind::Picture &&
                contains(p.rect, c.rect))
                parent = p.field;
        parents_[c.field] = parent;
    }
}

Rect ControlResizer::Place(const Rect& designed, const Rect& designedWindow, const Rect& size) const
{
    Rect r = designed;
    r.x = scale(designed.x, size.w, designedWindow.w);
    r.y = scale(designed.y, size.h, designedWindow.h);
    // A designed width or height of 0 or below is kept as it is rather than scaled.
    if (designed.w > 0)
        r.w = scale(designed.w, size.w, designedWindow.w);
    if (designed.h > 0)
        r.h = scale(designed.h, size.h, designedWindow.h);
    return r;
}

Rect ControlResizer::PlaceFixed(ControlKind kind, const Rect& designed, const Rect& designedWindow, const Rect& size)
{
    if (kind != ControlKind::Host)
        return designed;
    Rect r = designed;
    // Keeps the designed gap to the right and bottom edges; e.g. x 10 and w 100 in a 317-wide
    // design leave 207, so a 500-wide window gives w 283.
    const int rightMargin = designedWindow.w - (designed.x + designed.w);
    const int bottomMargin = designedWindow.h - (designed.y + designed.h);
    r.w = std::max(0, size.w - rightMargin - designed.x);
    r.h = std::max(0, size.h - bottomMargin - designed.y);
    return r;
}

Rect ControlResizer::limitedSize() const
{
    Rect size = window_->WindowRect();
    // The min limit grows the measured size to at least the designed size, and the max limit
    // shrinks it to at most that size; with both set, the size is pinned to the designed one.
    if (setMin_) {
        size.w = std::max(size.w, designedWindow_.w);
        size.h = std::max(size.h, designedWindow_.h);
    }
    if (setMax_) {
        size.w = std::min(size.w, designedWindow_.w);
        size.h = std::min(size.h, designedWindow_.h);
    }
    return size;
}

void ControlResizer::Resize()
{
    ResizeAll();
}

int ControlResizer::ResizeAll()
{
    if (!window_)
        return 0;
    const Rect size = limitedSize();
    for (const ControlSpec& c : window_->Layout().controls) {
        if (c.placement != Placement::Client)
            continue;
        const Rect target = strategy_ == 1 ? PlaceFixed(c.kind, c.rect, designedWindow_, size)
                                           : Place(c.rect, designedWindow_, size);
        // SetRect is called only for controls whose rectangle actually changes.
        if (!(window_->Control(c.field).rect == target))
            window_->SetRect(c.field, target);
    }
    return 0;
}

}  // namespace platform
