// Window properties that links need: controls created at run time (hot regions),
// font style, cursors, immediate mouse events, list style tables, and the list state
// and mouse position a display that tracks the mouse would report. Same locking rule
// as the rest of Window: change under mutex_, tell the display after unlocking.

#include "platform/runtime/Window.h"

namespace platform {

bool Window::CreateControl(int field, ControlKind kind, int parent)
{
    // Field 0 is refused before anything changes.
    if (field == 0)
        return false;
    ControlState fresh;
    fresh.field = field;
    fresh.kind = kind;
    fresh.parent = parent;
    fresh.placement = Placement::Client;
    {
        std::lock_guard lock(mutex_);
        // An existing field is replaced entirely, which drops its text, font and list styles, and
        // its reported list column and mouse state are cleared too.
        if (ControlState* c = find(field))
            *c = fresh;
        else
            controls_.push_back(fresh);
        listColumns_.erase(field);
        listMouse_.erase(field);
    }
    // The display meets the new field in a control change and makes its widget then.
    notifyControl(fresh);
    return true;
}

int Window::FontStyle(int field) const
{
    std::lock_guard lock(mutex_);
    const ControlState* c = find(field);
    // Combines the two parts again: after SetFontStyle(700 plus the italic bit), weight holds 700
    // and fontFlags the italic bit, so this returns the number that was set. A missing field reads
    // 0.
    return c ? c->font.weight | c->fontFlags : 0;
}

void Window::SetFontStyle(int field, int style)
{
    changeControl(field, [style](ControlState& c) {
        // The flag bits are masked out of the weight, so the two parts never overlap after this
        // setter.
        c.font.weight = style & ~ControlSpec::kStyleFlags;
        c.fontFlags = style & ControlSpec::kStyleFlags;
    });
}

Colour Window::FontColour(int field) const
{
    std::lock_guard lock(mutex_);
    const ControlState* c = find(field);
    // A missing field reads as kNoColour, not as a colour.
    return c ? c->font.colour : kNoColour;
}

void Window::SetFontColour(int field, Colour colour)
{
    changeControl(field, [colour](ControlState& c) { c.font.colour = colour; });
}

std::string Window::Cursor(int field) const
{
    std::lock_guard lock(mutex_);
    const ControlState* c = find(field);
    return c ? c->cursor : std::string();
}

void Window::SetCursor(int field, const std::string& cursor)
{
    changeControl(field, [&cursor](ControlState& c) { c.cursor = cursor; });
}

void Window::SetImmediate(int field, bool immediate)
{
    changeControl(field, [immediate](ControlState& c) { c.immediate = immediate; });
}

ControlSpec::ListStyle Window::ListStyleEntry(int field, int style) const
{
    std::lock_guard lock(mutex_);
    const ControlState* c = find(field);
    if (!c)
        return {};
    // A read never creates a style: a missing field or style gives a default ListStyle.
    auto it = c->listStyles.find(style);
    return it == c->listStyles.end() ? ControlSpec::ListStyle{} : it->second;
}

void Window::SetListStyleFont(int field, int style, int fontStyle)
{
    // operator[] creates a missing style entry, so its colour keeps its default until it is set.
    changeControl(field, [style, fontStyle](ControlState& c) { c.listStyles[style].fontStyle = fontStyle; });
}

void Window::SetListStyleColour(int field, int style, Colour colour)
{
    changeControl(field, [style, colour](ControlState& c) { c.listStyles[style].textColour = colour; });
}

int Window::ColumnStyle(int field, int column) const
{
    std::lock_guard lock(mutex_);
    const ControlState* c = find(field);
    if (!c)
        return 0;
    auto it = c->columnStyles.find(column);
    return it == c->columnStyles.end() ? 0 : it->second;
}

void Window::SetColumnStyle(int field, int column, int style)
{
    changeControl(field, [column, style](ControlState& c) {
        // Style 0 erases the column's entry, so ColumnStyle reads 0 for both an unset column and
        // one cleared this way.
        if (style == 0)
            c.columnStyles.erase(column);
        else
            c.columnStyles[column] = style;
    });
}

int Window::ListColumn(int field) const
{
    std::lock_guard lock(mutex_);
    // List column and mouse state live in per-window maps outside ControlState, so Controls and
    // Snapshot do not carry them and the display is not told when they change.
    auto it = listColumns_.find(field);
    return it == listColumns_.end() ? 0 : it->second;
}

void Window::SetListColumn(int field, int column)
{
    std::lock_guard lock(mutex_);
    // Only fields the window has are recorded; other fields are ignored.
    if (find(field))
        listColumns_[field] = column;
}

Window::ListHit Window::ListMouse(int field) const
{
    std::lock_guard lock(mutex_);
    auto it = listMouse_.find(field);
    return it == listMouse_.end() ? ListHit{} : it->second;
}

void Window::SetListMouse(int field, const ListHit& hit)
{
    std::lock_guard lock(mutex_);
    if (find(field))
        listMouse_[field] = hit;
}

int Window::MouseX() const
{
    std::lock_guard lock(mutex_);
    return mouseX_;
}

int Window::MouseY() const
{
    std::lock_guard lock(mutex_);
    return mouseY_;
}

void Window::SetMousePosition(int x, int y)
{
    std::lock_guard lock(mutex_);
    // Plain store, with no field check and no display notification.
    mouseX_ = x;
    mouseY_ = y;
}

}  // namespace platform
