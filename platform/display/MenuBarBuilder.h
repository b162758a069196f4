#pragma once
// Builds a window's menu bar from its Menu, MenuItem and Separator controls, in the
// order they are declared: a menu on the bar or inside the menu named by `parent`,
// an item inside a menu or standing on the bar itself. "&" marks access keys; an
// item's message text is its status tip. Choosing an item sends the runtime an
// accepted event for its field. A menu carrying the window-list action lists the
// MDI area's child windows when it opens. GUI thread only.

#include "platform/contract/DisplayPort.h"

#include <QAction>
#include <QPointer>

#include <map>
#include <vector>

class QMdiArea;
class QMenuBar;

namespace platform {

class MenuBarBuilder {
public:
    // The kinds of control that go on the menu bar, not into the client area.
    static bool IsMenuKind(ControlKind kind);
    // True when the window has anything to put on a menu bar.
    static bool HasMenus(const std::vector<ControlState>& controls);

    // Fills `bar`; returns the action of every menu and item by field.
    static std::map<int, QPointer<QAction>> Build(QMenuBar* bar, int window,
                                                  const std::vector<ControlState>& controls,
                                                  const Font& windowFont, QMdiArea* area);

    // Shows a later state of a menu or item: text, hidden, disabled, font.
    static void Apply(QAction* action, const ControlState& control, const Font& windowFont);
};

}  // namespace platform
