#pragma once
// The name the window system shows for a top-level window (title bar, task list).
// Qt names a window whose title is empty after the program; a window whose caption
// is empty must show an empty title. GUI thread only.

class QWidget;
class QWindow;

namespace platform {

// Gives the window system an empty name for `window` when its title is empty. Call it
// after every title change and whenever the native window is made anew. Does nothing
// where no window system names windows (the offscreen platform) or outside X.
void KeepEmptyTitleEmpty(QWidget* window);

// Tells the window system which desktop entry `window` belongs to (the one named
// with QGuiApplication::setDesktopFileName), so that a dock or a task switcher shows
// the entry's name and icon for it. On X that is _KDE_NET_WM_DESKTOP_FILE, which Qt
// does not set; on Wayland Qt sends the name itself, as the window's app id. Call it
// once the native window is made and before it is shown. Does nothing for a window
// inside another, without an entry's name, or outside X.
void NameDesktopEntry(QWindow* window);

}  // namespace platform
