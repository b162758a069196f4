// Hot regions and the hover state: the regions that stand over string and picture
// links, the hand cursor and hover colour while the mouse is over a link, and the
// mouse polling that ends a hover and highlights the list row under the mouse.

#include "menu/Hyperlinker.h"

#include "platform/runtime/Mouse.h"

namespace menu {

using platform::ControlKind;
namespace rt = platform::rt;
namespace event = platform::event;

namespace {

bool inside(const platform::Rect& r, int x, int y)
{
    return r.x <= x && x <= r.x + r.w && r.y <= y && y <= r.y + r.h;
}

}  // namespace

void Hyperlinker::createRegion(int control)
{
    // A control that already stands under the region's number is not taken over; a
    // region of an earlier registration of the same control is made afresh.
    const int region = RegionOf(control);
    if (region == 0)
        return;
    if (window_->HasField(region) && kindOf(region) != static_cast<int>(ControlKind::Region))
        return;
    window_->CreateControl(region, ControlKind::Region, window_->Control(control).parent);
    window_->SetCursor(region, kRegionCursor);
    window_->SetImmediate(region, true);
    window_->SetHidden(region, false);
}

void Hyperlinker::ResetRegions()
{
    if (!window_)
        return;
    for (std::size_t i = 0; i < queue().size(); ++i) {
        const int control = queue()[i].CONTROL;
        const int region = RegionOf(control);
        // Only the regions AddLink made: never another control under that number.
        if (!BearsRegion(kindOf(control)) || region == 0 || kindOf(region) != static_cast<int>(ControlKind::Region))
            continue;
        const platform::ControlState c = window_->Control(control);
        window_->SetRect(region, c.rect);
        window_->SetHidden(region, c.hidden);
        window_->SetDisabled(region, c.disabled);
    }
}

void Hyperlinker::placeRegions(std::size_t)
{
    ResetRegions();
}

// Only the first event of a hover changes anything: a string link takes its hover
// colour, and any link but a list's sets the hand cursor.
void Hyperlinker::beginHover(std::size_t position)
{
    LinkItem item = queue()[position];
    const int control = item.CONTROL;
    const int kind = kindOf(control);
    if (item.BRIGHT > 0 && IsString(kind) && item.WORKING == 0) {
        if (item.NORMAL < 1) {
            item.NORMAL = static_cast<std::int32_t>(window_->FontColour(control));
            queue()[position] = item;
        }
        window_->SetFontColour(control, static_cast<platform::Colour>(item.BRIGHT));
    }
    if (!IsList(kind) && item.WORKING == 0) {
        rt::SetAppCursor(HAND2_CUR);
        item.WORKING = 1;
        queue()[position] = item;
    }
}

// The hover ends: the standard cursor back for any link but a list's, and a string
// link's own colour back (the window's when it had none).
void Hyperlinker::endHover(std::size_t position)
{
    LinkItem item = queue()[position];
    const int control = item.CONTROL;
    const int kind = kindOf(control);
    if (!IsList(kind)) {
        rt::RestoreAppCursor();
        item.WORKING = 0;
        queue()[position] = item;
    }
    if (item.BRIGHT > 0 && IsString(kind)) {
        std::int32_t colour = item.NORMAL;
        if (colour == 0) {
            const auto windowColour = static_cast<std::int32_t>(window_->Layout().font.colour);
            colour = windowColour > 0 ? windowColour : 0;
        }
        window_->SetFontColour(control, static_cast<platform::Colour>(colour));
    }
}

void Hyperlinker::TrackMouse()
{
    if (HANDCURSOR == 0 || !window_ || rt::EventCode() != HANDCURSOR)
        return;
    const int mx = window_->MouseX();
    const int my = window_->MouseY();
    bool handSet = false;
    int listToClear = 0;
    for (std::size_t i = 0; i < queue().size(); ++i) {
        LinkItem item = queue()[i];
        const int kind = kindOf(item.CONTROL);
        const platform::Rect rect = window_->Control(item.CONTROL).rect;
        if (!IsList(kind)) {
            // The event side ends the hover when the mouse-out arrives.
            if (item.WORKING != 0 && !inside(rect, mx, my)) {
                const int region = BearsRegion(kind) ? RegionOf(item.CONTROL) : 0;
                rt::Post(event::MouseOut, region != 0 ? region : item.CONTROL, window_);
            }
            continue;
        }
        const platform::Window::ListHit hit = window_->ListMouse(item.CONTROL);
        if (hit.column == item.COLUMN && hit.zone == 0) {
            if (window_->Cursor(item.CONTROL) != HAND2_CUR)
                window_->SetCursor(item.CONTROL, HAND2_CUR);
            handSet = true;
        } else if (!window_->Cursor(item.CONTROL).empty()) {
            listToClear = item.CONTROL;
        }
        if (item.STYLE == 0)
            continue;
        if (hit.column == item.COLUMN && rect.x < mx && mx < rect.x + rect.w) {
            if (hit.row != item.WORKING) {
                SetRowStyle(item.CONTROL, item.COLUMN, item.WORKING, item.STYLE);
                item.WORKING = hit.row;
                SetRowStyle(item.CONTROL, item.COLUMN, item.WORKING, StyleAfter(item.STYLE, 1));
                if (i < queue().size())
                    queue()[i].WORKING = item.WORKING;
            }
        } else if (item.WORKING != 0) {
            SetRowStyle(item.CONTROL, item.COLUMN, item.WORKING, item.STYLE);
            if (i < queue().size())
                queue()[i].WORKING = 0;
        }
    }
    // Cleared once, after every list had its say: two link columns on one list must
    // not take the hand from each other.
    if (!handSet && listToClear != 0)
        window_->SetCursor(listToClear, std::string());
}

void Hyperlinker::SetRowStyle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

}  // namespace menu
