#include "platform/display/MenuBarBuilder.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/MenuBarStyle.h"
#include "platform/display/QtLook.h"
#include "platform/runtime/Runtime.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace platform {
namespace {

// A control whose font sets a face, size or weight of its own (not only a colour).
bool hasOwnFont(const ControlState& c)
{
    return !c.font.face.empty() || c.font.size > 0 || c.font.weight > 0;
}

// Rebuilds the window list at the end of `menu` each time it opens.
void listChildWindows(QMenu* menu, QMdiArea* area)
{
    for (QAction* old : menu->actions())
        if (old->property("quilleryWindowList").toBool()) {
            menu->removeAction(old);
            old->deleteLater();
        }
    if (!area)
        return;
    const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty())
        return;
    QAction* separator = menu->addSeparator();
    separator->setProperty("quilleryWindowList", true);
    int n = 0;
    for (QMdiSubWindow* child : children) {
        ++n;
        const QString title = n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(child->windowTitle())
                                     : QStringLiteral("%1 %2").arg(n).arg(child->windowTitle());
        QAction* item = menu->addAction(title);
        item->setProperty("quilleryWindowList", true);
        item->setCheckable(true);
        item->setChecked(child == area->activeSubWindow());
        QPointer<QMdiSubWindow> target(child);
        QObject::connect(item, &QAction::triggered, area, [area, target] {
            if (target)
                area->setActiveSubWindow(target);
        });
    }
}

}  // namespace

bool MenuBarBuilder::IsMenuKind(ControlKind kind)
{
    return kind == ControlKind::Menu || kind == ControlKind::MenuItem || kind == ControlKind::Separator;
}

bool MenuBarBuilder::HasMenus(const std::vector<ControlState>& controls)
{
    for (const ControlState& c : controls)
        if (IsMenuKind(c.kind))
            return true;
    return false;
}

std::map<int, QPointer<QAction>> MenuBarBuilder::Build(QMenuBar* bar, int window,
                                                       const std::vector<ControlState>& controls,
                                                       const Font& windowFont, QMdiArea* area)
{
    gui::AssertGuiThread("MenuBarBuilder::Build");
    std::map<int, QPointer<QAction>> actions;
    // Menus by field, latest first when looking up: menus without a field of their own
    // share a number, and an item belongs to the nearest such menu declared before it.
    std::vector<std::pair<int, QMenu*>> menus;
    auto findMenu = [&menus](int field) -> QMenu* {
        for (auto it = menus.rbegin(); it != menus.rend(); ++it)
            if (it->first == field)
                return it->second;
        return nullptr;
    };
    MenuBarStyle* style = nullptr;

    for (const ControlState& c : controls) {
        if (!IsMenuKind(c.kind))
            continue;
        QMenu* parentMenu = c.placement == Placement::InMenu ? findMenu(c.parent) : nullptr;
        if (c.placement == Placement::InMenu && !parentMenu)
            continue;  // an item of a menu that does not exist has nowhere to show
        const QString text = look::FromUtf8(c.text);
        QAction* action = nullptr;
        if (c.kind == ControlKind::Separator) {
            action = parentMenu ? parentMenu->addSeparator() : bar->addSeparator();
        } else if (c.kind == ControlKind::Menu) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(text) : bar->addMenu(text);
            menus.emplace_back(c.field, menu);
            action = menu->menuAction();
            if (c.stdAction == stdaction::WindowList)
                QObject::connect(menu, &QMenu::aboutToShow, menu,
                                 [menu, area = QPointer<QMdiArea>(area)] { listChildWindows(menu, area); });
            // Titles on the bar cannot carry a font or colour of their own in Qt.
            if (!parentMenu && (hasOwnFont(c) || look::IsSet(c.font.colour))) {
                if (!style) {
                    style = new MenuBarStyle;
                    style->setParent(bar);
                    bar->setStyle(style);
                }
                style->SetTitleLook(text, look::ToQFont(c.font, windowFont),
                                    look::IsSet(c.font.colour) ? look::ToQColor(c.font.colour) : QColor());
            }
        } else {
            action = parentMenu ? parentMenu->addAction(text) : bar->addAction(text);
            const int field = c.field;
            QObject::connect(action, &QAction::triggered, action,
                             [window, field] { rt::InputAccepted(window, field); });
        }
        action->setObjectName(look::FromUtf8(c.useName));
        action->setProperty("quilleryField", c.field);
        if (c.kind != ControlKind::Separator) {
            Apply(action, c, windowFont);
            if (c.field != 0)
                actions[c.field] = action;
        }
    }
    return actions;
}

void MenuBarBuilder::Apply(QAction* action, const ControlState& c, const Font& windowFont)
{
    gui::AssertGuiThread("MenuBarBuilder::Apply");
    if (!action)
        return;
    if (!action->menu())  // a menu's title stays as built: the bar's style keys on it
        action->setText(look::FromUtf8(c.text));
    action->setStatusTip(look::FromUtf8(c.message));
    action->setToolTip(look::FromUtf8(c.tip));
    action->setVisible(!c.hidden);
    action->setEnabled(!c.disabled);
    if (hasOwnFont(c))
        action->setFont(look::ToQFont(c.font, windowFont));
}

}  // namespace platform
