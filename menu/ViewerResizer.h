#pragma once
// The document viewer's resizer: the class library's resizer with one step of its
// own, so that the embedded browser follows the host control after the controls
// have been moved.

#include "platform/classlib/ControlResizer.h"

namespace menu {

struct ViewerFrame;

class ViewerResizer : public platform::ControlResizer {
public:
    explicit ViewerResizer(ViewerFrame& frame) : frame_(frame) {}

    // The library's ResizeAll, then the browser onto the host control's new
    // rectangle; returns the library's result.
    int ResizeAll() override;

private:
    ViewerFrame& frame_;
};

}  // namespace menu
