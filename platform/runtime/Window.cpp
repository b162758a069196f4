/*
 * Holds a window's live state (its controls, size, caption, focus, timer and alert keys) under one
 * mutex. Readers copy the state under the lock. Setters change it under the lock and tell the
 * display only after unlocking, and only while the window is open. Open registers the window with
 * the runtime list and the display, posts its open event and starts its designed timer. Hide
 * undoes those steps in the other direction. Snapshot is the consistent copy the display receives.
 */
#include "platform/runtime/Window.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeState.h"
#include "platform/runtime/ThreadWindow.h"
#include "platform/runtime/Timers.h"

namespace platform {

// Each control starts as a copy of its design spec (ControlState has ControlSpec as a base), and
// the run-time parts keep their defaults. layout_ keeps the design unchanged for DesignedRect.
Window::Window(int id, int owner, const WindowLayout& layout)
    : id_(id), owner_(owner), layout_(layout), rect_(layout.rect), caption_(layout.caption)
{
    controls_.reserve(layout.controls.size());
    for (const ControlSpec& spec : layout.controls) {
        ControlState c;
        static_cast<ControlSpec&>(c) = spec;
        controls_.push_back(std::move(c));
    }
}

Window::~Window()
{
    // Stops the timer service from posting events for an id that no longer exists.
    timers::Remove(id_);
}

void Window::Open()
{
    // Asked before this window counts as open, so that it is not its own owner.
    const int ownerWindow = layout_.kind == WindowKind::AppFrame ? 0 : OwnerWindow();
    {
        std::lock_guard lock(mutex_);
        // A second Open does nothing: no repeated event, timer or display call.
        if (open_)
            return;
        open_ = true;
        ownerWindow_ = ownerWindow;
        if (layout_.kind == WindowKind::MdiChild)
            frame_ = rt::AppFrame();
    }
    if (layout_.kind == WindowKind::AppFrame)
        rt::detail::FrameOpened(id_);
    // open_ is already true here, so the snapshot the display gets shows an open window.
    rt::Display().WindowOpened(Snapshot());
    rt::Post(event::OpenWindow, 0, id_);
    if (layout_.timer > 0)
        SetTimer(layout_.timer);
    // While the runtime ends the program, a window that opens late closes at once.
    if (rt::detail::WindowOpened(owner_))
        PostClose();
}

bool Window::IsOpen() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

void Window::PostClose()
{
    rt::Post(event::CloseWindow, 0, id_);
}

void Window::Hide()
{
    {
        // Hide is a no-op on a window that is not open. The timer stops first, then the runtime
        // drops it as the application frame if it was one, then the display removes it.
        std::lock_guard lock(mutex_);
        if (!open_)
            return;
        open_ = false;
    }
    timers::Remove(id_);
    rt::detail::WindowHidden(id_);
    rt::Display().WindowClosed(id_);
}

// Linear search that returns the first control with the field. Callers must hold mutex_.
ControlState* Window::find(int field)
{
    for (ControlState& c : controls_)
        if (c.field == field)
            return &c;
    return nullptr;
}

const ControlState* Window::find(int field) const
{
    for (const ControlState& c : controls_)
        if (c.field == field)
            return &c;
    return nullptr;
}

bool Window::HasField(int field) const
{
    std::lock_guard lock(mutex_);
    return find(field) != nullptr;
}

int Window::FieldOf(const std::string& useName) const
{
    std::lock_guard lock(mutex_);
    for (const ControlState& c : controls_)
        if (c.useName == useName)
            return c.field;
    return 0;
}

ControlState Window::Control(int field) const
{
    std::lock_guard lock(mutex_);
    const ControlState* c = find(field);
    // Returns a copy; a missing field gives a default ControlState.
    return c ? *c : ControlState{};
}

std::vector<ControlState> Window::Controls() const
{
    std::lock_guard lock(mutex_);
    return controls_;
}

std::string Window::Text(int field) const
{
    return Control(field).text;
}

void Window::notifyControl(const ControlState& c)
{
    // IsOpen takes mutex_ again, so this must be called after the lock is released; std::mutex is
    // not recursive.
    if (IsOpen())
        rt::Display().ControlChanged(id_, c);
}

void Window::changeControl(int field, const std::function<void(ControlState&)>& change)
{
    ControlState copy;
    {
        std::lock_guard lock(mutex_);
        ControlState* c = find(field);
        if (!c)
            return;
        change(*c);
        // The copy is taken under the lock, so the display gets the state as this change left it
        // even if another thread changes the control right after.
        copy = *c;
    }
    notifyControl(copy);
}

void Window::SetText(int field, const std::string& text)
{
    changeControl(field, [&text](ControlState& c) { c.text = text; });
}

void Window::SetHidden(int field, bool hidden)
{
    changeControl(field, [hidden](ControlState& c) { c.hidden = hidden; });
}

void Window::SetDisabled(int field, bool disabled)
{
    changeControl(field, [disabled](ControlState& c) { c.disabled = disabled; });
}

void Window::SetRect(int field, const Rect& rect)
{
    changeControl(field, [&rect](ControlState& c) { c.rect = rect; });
}

void Window::SetValue(int field, int value)
{
    changeControl(field, [value](ControlState& c) { c.value = value; });
}

void Window::SetFont(int field, const Font& font)
{
    changeControl(field, [&font](ControlState& c) { c.font = font; });
}

// No lock is needed: layout_ is const. A field that is not in the design, such as one made at run
// time, gives an empty Rect.
Rect Window::DesignedRect(int field) const
{
    for (const ControlSpec& spec : layout_.controls)
        if (spec.field == field)
            return spec.rect;
    return {};
}

Rect Window::WindowRect() const
{
    std::lock_guard lock(mutex_);
    return rect_;
}

void Window::SetWindowRect(const Rect& rect)
{
    std::lock_guard lock(mutex_);
    // The display itself reports this size, so it is not told again.
    rect_ = rect;
}

std::string Window::Caption() const
{
    std::lock_guard lock(mutex_);
    return caption_;
}

void Window::SetCaption(const std::string& caption)
{
    {
        std::lock_guard lock(mutex_);
        caption_ = caption;
    }
    // A caption set while the window is closed is kept and reaches the display through Snapshot at
    // Open.
    if (IsOpen())
        rt::Display().WindowChanged(Snapshot());
}

void Window::SetFocusField(int field)
{
    {
        std::lock_guard lock(mutex_);
        focus_ = field;
    }
    // Procedures name their first field after OPEN has shown the window (the class
    // library hands it on when the loop starts), so a shown window hears of it here.
    if (IsOpen())
        rt::Display().FocusChanged(id_, field);
}

void Window::SetTimer(int hundredths)
{
    {
        std::lock_guard lock(mutex_);
        timer_ = hundredths;
    }
    // Timer() reports the stored value as given, while the service treats 0 or less as stop.
    timers::Set(id_, hundredths);
}

int Window::Timer() const
{
    std::lock_guard lock(mutex_);
    return timer_;
}

void Window::Alert(int keyCode, int field)
{
    std::lock_guard lock(mutex_);
    // Arming the same key and field twice has no further effect.
    alerts_.insert({keyCode, field});
}

bool Window::IsAlert(int keyCode, int field) const
{
    std::lock_guard lock(mutex_);
    // Matches the exact pair only: a key armed with field 0 does not match IsAlert(key, 5).
    return alerts_.count({keyCode, field}) != 0;
}

WindowState Window::Snapshot() const
{
    // All fields are copied under one lock, so the snapshot never mixes two updates.
    std::lock_guard lock(mutex_);
    WindowState s;
    s.id = id_;
    s.owner = owner_;
    s.frame = frame_;
    s.ownerWindow = ownerWindow_;
    s.layout = layout_;
    s.rect = rect_;
    s.caption = caption_;
    s.focus = focus_;
    s.controls = controls_;
    return s;
}

}  // namespace platform
