#include "platform/classlib/ControlResizer.h"

#include <cmath>

namespace platform {
namespace {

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
    if (designed.w > 0)
        r.w = scale(designed.w, size.w, designedWindow.w);
    if (designed.h > 0)
        r.h = scale(designed.h, size.h, designedWindow.h);
    return r;
}

void ControlResizer::Resize()
{
    if (!window_)
        return;
    Rect size = window_->WindowRect();
    if (setMin_) {
        size.w = std::max(size.w, designedWindow_.w);
        size.h = std::max(size.h, designedWindow_.h);
    }
    if (setMax_) {
        size.w = std::min(size.w, designedWindow_.w);
        size.h = std::min(size.h, designedWindow_.h);
    }
    for (const ControlSpec& c : window_->Layout().controls) {
        if (c.placement != Placement::Client)
            continue;
        const Rect target = Place(c.rect, designedWindow_, size);
        if (!(window_->Control(c.field).rect == target))
            window_->SetRect(c.field, target);
    }
}

}  // namespace platform
