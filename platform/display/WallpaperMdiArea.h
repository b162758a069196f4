#pragma once
// The application frame's MDI area: child windows open in it; behind them it shows
// the frame's wallpaper stretched to fill the area (or its background colour). It
// scrolls when a child window reaches past its edges. It takes the frame's window
// keys: Ctrl+F4 closes the active child window (through the runtime, as its close box
// does), Ctrl+F6 and Ctrl+Shift+F6 activate the next and the previous one.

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StretchedPicture wallpaper_;
};

}  // namespace platform
