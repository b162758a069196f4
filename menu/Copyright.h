#pragma once
// The copyright notice: a small window with the maker's three lines and OK, on a
// thread of its own. It closes itself on a click, when it loses the focus and
// 20 seconds after it has opened.

#include "platform/classlib/WindowController.h"
#include "platform/contract/Layout.h"

namespace menu {

// The built-in layout of the notice ("vorlane$vorl002", "P1$WINDOW").
const platform::WindowLayout& CopyrightLayout();

// The notice's procedure: runs its window until it closes. STARTed from the menu
// window's Help > About.
void copyright();

// The notice's window object with its own hooks.
class CopyrightWindow : public platform::WindowController {
public:
    // Hundredths of a second from opening until the notice closes by itself.
    static constexpr int kLifetime = 2000;

    CopyrightWindow(platform::WindowPtr window, platform::ToolbarDispatcher& toolbar);

    int Setup() override;
    int Teardown() override;
    int OnWindowEvent() override;

private:
    platform::ToolbarDispatcher& toolbar_;
};

}  // namespace menu
