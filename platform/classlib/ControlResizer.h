#pragma once
// Keeps a window's controls in proportion when the window changes size.
// Strategy 0 (proportional): every control's position and size are its designed ones
// scaled by the ratio of the window's new size to its designed size, so at the
// designed size every control is exactly back in its designed place. Controls that
// take the size of their text keep it; only their position moves. Fonts never change.

#include "platform/runtime/Runtime.h"

#include <map>

namespace platform {

class ControlResizer {
public:
    virtual ~ControlResizer() = default;

    void Setup(unsigned char strategy, unsigned char setMinSize, unsigned char setMaxSize);
    // Binds the resizer to a window and records the designed places of its controls.
    void Bind(const WindowPtr& window);
    // Works out which controls stand inside which (only client controls take part).
    void AssignParents();
    // Moves and sizes the controls for the window's current size.
    virtual void Resize();

    unsigned char Strategy() const { return strategy_; }
    // The place a control gets in a window of `size`, by the strategy.
    Rect Place(const Rect& designed, const Rect& designedWindow, const Rect& size) const;

protected:
    WindowPtr window_;

private:
    unsigned char strategy_ = 0;
    bool setMin_ = false;
    bool setMax_ = false;
    Rect designedWindow_;
    std::map<int, int> parents_;  // field → field of the control it stands in (0: window)
};

}  // namespace platform
