#pragma once
// Keeps a window's controls in place when the window changes size.
// Strategy 0 (proportional): every control's position and size are its designed ones
// scaled by the ratio of the window's new size to its designed size, so at the
// designed size every control is exactly back in its designed place. Controls that
// take the size of their text keep it; only their position moves. Fonts never change.
// Strategy 1 (fixed with a stretching host): every control keeps its designed place
// and size, except the browser hosts, which take the rest of the window: their right
// and bottom edges keep their designed distances from the window's right and bottom
// edges, so at the designed size they are back in their designed places too.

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
    // Called on each sized event of the window: runs ResizeAll, so a derived resizer
    // that must follow the controls (an embedded browser) overrides that one step.
    virtual void Resize();
    // Moves and sizes the controls for the window's current size by the strategy.
    // Returns 0 (a derived ResizeAll passes this result on).
    virtual int ResizeAll();

    unsigned char Strategy() const { return strategy_; }
    // The place a control gets in a window of `size`, by the strategy.
    Rect Place(const Rect& designed, const Rect& designedWindow, const Rect& size) const;
    // The place of a control of `kind` under strategy 1.
    static Rect PlaceFixed(ControlKind kind, const Rect& designed, const Rect& designedWindow, const Rect& size);

protected:
    WindowPtr window_;

private:
    Rect limitedSize() const;

    unsigned char strategy_ = 0;
    bool setMin_ = false;
    bool setMax_ = false;
    Rect designedWindow_;
    std::map<int, int> parents_;  // field → field of the control it stands in (0: window)
};

}  // namespace platform
