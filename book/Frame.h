#pragma once
// The frame procedure: the book's MDI application frame with its menus and the
// two-row toolbar whose buttons start the pages, the closing page and the print chain.

#include "platform/classlib/WindowController.h"

namespace book {

// Runs the frame until the user closes it.
void Amain();

// The frame's window object with its own hooks.
class FrameWindow : public platform::WindowController {
public:
    FrameWindow(platform::WindowPtr window, platform::ToolbarDispatcher& toolbar,
                platform::ControlResizer& resizer);

    int Setup() override;
    int Teardown() override;
    int OnAccepted() override;

private:
    void BeforeAccepted() {}

    platform::ToolbarDispatcher& toolbar_;
    platform::ControlResizer& resizer_;
};

}  // namespace book
