#pragma once
// The name the window system shows for a top-level window (title bar, task list).
// Qt names a window whose title is empty after the program; a window whose caption
// is empty must show an empty title. GUI thread only.

class QWidget;

namespace platform {

// Gives the window system an empty name for `window` when its title is empty. Call it
// after every title change and whenever the native window is made anew. Does nothing
// where no window system names windows (the offscreen platform) or outside X.
void KeepEmptyTitleEmpty(QWidget* window);

}  // namespace platform
