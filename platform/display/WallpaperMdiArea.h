#pragma once
// The application frame's MDI area: child windows open in it; behind them it shows
// the frame's wallpaper stretched to fill the area (or its background colour). It
// scrolls when a child window reaches past its edges. It takes the frame's window
// keys: Ctrl+F4 closes the active child window (through the runtime, as its close box
// does), Ctrl+F6 and Ctrl+Shift+F6 activate the next and the previous one.
//
// The focus stays in view: once the keyboard is in use in the frame (the focus mark
// shows, FocusStyle.h), a control of a child window that takes the focus other than
// by the mouse (Tab, a page opening with its first field) is scrolled wholly into
// view. A click scrolls nothing: the mouse user keeps the place they scrolled to.

#include "platform/contract/Types.h"
#include "platform/display/StretchedPicture.h"

#include <QMdiArea>

#include <string>

namespace platform {

class WallpaperMdiArea : public QMdiArea {
public:
    explicit WallpaperMdiArea(QWidget* parent);

    void SetBackground(Colour colour);
    void SetWallpaper(const std::string& fileName);
    // Lines up the minimised child windows along the bottom edge.
    void ArrangeIcons();
    // Scrolls the least that shows `control` (inside a child window) whole, its top
    // left first where it is larger than the visible area.
    void ScrollIntoView(const QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StretchedPicture wallpaper_;
};

}  // namespace platform
