/*
 * Builds and owns the Qt widgets for one runtime window. The window is either a TopLevelWindow or
 * an MdiChildWindow placed in a frame's MDI area. Inside it, a WindowBody holds an optional
 * toolbar strip and, as its client, either an MDI area (for frames) or a ClientArea, plus the
 * menus and the controls made by the factory. Later changes from the runtime arrive through
 * ApplyWindow, ApplyControl and Focus and are matched by field number against the controls_ and
 * actions_ maps. Destruction marks every part closing before the top widget, which takes its
 * children along, is deleted.
 */
#include "platform/display/QtWindowView.h"

#include "platform/display/ClientArea.h"
#include "platform/display/DesignedLook.h"
#include "platform/display/DialogUnits.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/MdiChildWindow.h"
#include "platform/display/MenuBarBuilder.h"
#include "platform/display/QtLook.h"
#include "platform/display/TopLevelWindow.h"
#include "platform/display/WallpaperMdiArea.h"
#include "platform/display/WindowBody.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {
namespace {

// True when the window has wallpaper or any picture control; the control factory is told this when
// it is built.
bool standsOverPicture(const WindowState& state)
{
    if (!state.layout.wallpaper.empty())
        return true;
    return std::any_of(state.controls.begin(), state.controls.end(),
                       [](const ControlState& c) { return c.kind == ControlKind::Picture; });
}

}  // namespace

QtWindowView::QtWindowView(const WindowState& state, WallpaperMdiArea* frameArea, QWidget* owner)
    : id_(state.id),
      kind_(state.layout.kind),
      windowFont_(state.layout.font),
      factory_(state.id, state.layout.font, standsOverPicture(state))
{
    gui::AssertGuiThread("QtWindowView::QtWindowView");
    const WindowLayout& layout = state.layout;
    // An MdiChild with no frame area to stand in becomes a window on the desktop instead.
    isChild_ = kind_ == WindowKind::MdiChild && frameArea;
    TopLevelWindow* main = nullptr;
    if (isChild_) {
        top_ = new MdiChildWindow(id_);
    } else {
        main = new TopLevelWindow(id_, owner);
        top_ = main;
    }
    if (main) {
        // Its own, so that its controls keep them even when made in the moment
        // between a desktop theme setting its own and the display putting the
        // designed ones back (a theme may set its font just after the program starts).
        main->setPalette(designedlook::Palette());
        main->setFont(designedlook::Font());
    }
    // Made without a parent; it is set as the central widget or the child window's widget at the
    // end of the constructor.
    body_ = new WindowBody(id_, state.rect, nullptr);

    if (layout.toolbarHeight > 0) {
        toolbar_ = new ClientArea(id_, body_);
        toolbar_->SetReportsMouse(false);
        toolbar_->SetBackground(layout.toolbarBackground);
        // The toolbar height is in dialog units and is turned into pixels here.
        toolbar_->setFixedHeight(du::YToPixels(layout.toolbarHeight));
        body_->SetToolbar(toolbar_);
    }
    // A frame's client is its MDI area, and a frame has no client_; buildControls relies on having
    // exactly one of the two.
    if (kind_ == WindowKind::AppFrame) {
        mdiArea_ = new WallpaperMdiArea(body_);
        mdiArea_->SetBackground(layout.background);
        mdiArea_->SetWallpaper(layout.wallpaper);
        body_->SetClient(mdiArea_);
    } else {
        client_ = new ClientArea(id_, body_);
        client_->SetBackground(layout.background);
        client_->SetWallpaper(layout.wallpaper);
        body_->SetClient(client_);
    }

    if (MenuBarBuilder::HasMenus(state.controls)) {
        // A child window has no menu-bar slot of its own, so its bar is parented to the body and
        // set on the body's layout.
        auto* bar = new QMenuBar(main ? static_cast<QWidget*>(main) : body_.data());
        actions_ = MenuBarBuilder::Build(bar, id_, state.controls, windowFont_, mdiArea_);
        if (main)
            main->setMenuBar(bar);
        else
            body_->Layout()->setMenuBar(bar);
    }
    if (main && layout.statusBar)
        main->statusBar();  // creates it; menu items' status tips show there

    buildControls(state);

    top_->setWindowTitle(look::FromUtf8(state.caption));
    const QIcon icon = look::LoadIcon(layout.icon);
    if (!icon.isNull())
        top_->setWindowIcon(icon);
    if (main) {
        main->setCentralWidget(body_);
    } else {
        auto* sub = static_cast<MdiChildWindow*>(top_.data());
        sub->setWidget(body_);
        // The body must be set as the child window's widget before the window is added to the
        // area.
        frameArea->addSubWindow(sub);
    }
    // Placed last, so that the size hint already includes the menu bar, status bar and controls.
    place(state, frameArea);
}

QtWindowView::~QtWindowView()
{
    gui::AssertGuiThread("QtWindowView::~QtWindowView");
    // Every part is marked closing before the top widget is hidden and deleted; as Qt children,
    // the body, controls and menus go with it.
    if (body_)
        body_->SetClosing();
    if (client_)
        client_->SetClosing();
    if (auto* main = dynamic_cast<TopLevelWindow*>(top_.data()))
        main->SetClosing();
    if (auto* sub = dynamic_cast<MdiChildWindow*>(top_.data()))
        sub->SetClosing();
    if (top_) {
        top_->hide();
        delete top_.data();
    }
}

QWidget* QtWindowView::Body() const
{
    return body_;
}

void QtWindowView::buildControls(const WindowState& state)
{
    // Without a client area this is a frame, so mdiArea_ is set, and the controls go on its
    // viewport.
    QWidget* clientParent = client_ ? static_cast<QWidget*>(client_.data())
                                    : static_cast<QWidget*>(mdiArea_->viewport());
    for (const ControlState& c : state.controls) {
        if (MenuBarBuilder::IsMenuKind(c.kind))
            continue;
        // A toolbar placement in a window without a toolbar strip falls back to the client area.
        const bool inToolbar = c.placement == Placement::Toolbar && toolbar_;
        QWidget* parent = inToolbar ? static_cast<QWidget*>(toolbar_.data()) : clientParent;
        // A field that appears twice keeps only its last widget.
        controls_[c.field] = factory_.Create(c, parent, inToolbar);
    }
}

void QtWindowView::place(const WindowState& state, WallpaperMdiArea* frameArea)
{
    // The body's preferred size is the model's size; the window around it adds its
    // menu bar, status bar and (for a child window) its title bar and borders.
    top_->resize(top_->sizeHint());
    const WindowLayout& layout = state.layout;
    QRect within;
    if (isChild_) {
        // A child window is placed relative to its frame's viewport, and a desktop window within
        // the primary screen's usable area; with no screen, `within` stays invalid, centring is
        // skipped and offsets count from (0, 0).
        within = frameArea->viewport()->rect();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        within = screen->availableGeometry();
    }
    // A negative x or y leaves the window where Qt puts it; otherwise x and y are dialog-unit
    // offsets from the area's top-left.
    if (layout.centred && within.isValid()) {
        QRect r(QPoint(0, 0), top_->size());
        r.moveCenter(within.center());
        top_->move(r.topLeft());
    } else if (state.rect.x >= 0 && state.rect.y >= 0) {
        top_->move(within.topLeft() + QPoint(du::XToPixels(state.rect.x), du::YToPixels(state.rect.y)));
    }
}

void QtWindowView::Show(int focusField)
{
    gui::AssertGuiThread("QtWindowView::Show");
    if (!top_)
        return;
    top_->show();
    // A child window is made active within its area instead of being raised on the desktop.
    if (auto* sub = dynamic_cast<MdiChildWindow*>(top_.data())) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        top_->raise();
        top_->activateWindow();
    }
    if (focusField != 0)
        Focus(focusField);
}

QWidget* QtWindowView::focusTarget(int field) const
{
    // Hidden and disabled controls pass the focus on; texts, pictures and progress
    // bars never take it.
    for (auto it = controls_.lower_bound(field); it != controls_.end(); ++it) {
        QWidget* w = it->second;
        if (w && !w->isHidden() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    if (mdiArea_)
        return mdiArea_;
    return client_;
}

void QtWindowView::Focus(int field)
{
    gui::AssertGuiThread("QtWindowView::Focus");
    if (!top_ || field == 0)
        return;
    QWidget* target = focusTarget(field);
    if (!target)
        return;
    if (auto* sub = dynamic_cast<MdiChildWindow*>(top_.data())) {
        // Focusing a control of a child window behind another would bring it forward.
        if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub) {
            sub->SetPendingFocus(target);
            return;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

void QtWindowView::ApplyWindow(const WindowState& state)
{
    gui::AssertGuiThread("QtWindowView::ApplyWindow");
    if (!top_ || !body_)
        return;
    top_->setWindowTitle(look::FromUtf8(state.caption));
    const Rect old = body_->ModelRect();
    // The window resizes only for a positive size that differs from the model's, and it grows by
    // the body's shortfall, so its own borders and bars are kept: a body of 400x300 wanted at
    // 480x300 takes a 410x340 window to 490x340.
    if (state.rect.w > 0 && state.rect.h > 0 && (state.rect.w != old.w || state.rect.h != old.h)) {
        body_->SetModelRect(state.rect);
        const QSize wanted = du::ToPixels(state.rect.w, state.rect.h);
        top_->resize(top_->size() + (wanted - body_->size()));
    } else {
        // A change of position alone updates the model rect without moving the window.
        body_->SetModelRect(state.rect);
    }
}

void QtWindowView::ApplyControl(const ControlState& control)
{
    gui::AssertGuiThread("QtWindowView::ApplyControl");
    // A field is looked up among the controls first, then the menu actions; a field in neither is
    // ignored.
    if (QWidget* widget = Control(control.field))
        factory_.Apply(widget, control);
    else if (QAction* action = Action(control.field))
        MenuBarBuilder::Apply(action, control, windowFont_);
}

QWidget* QtWindowView::Control(int field) const
{
    auto it = controls_.find(field);
    return it == controls_.end() ? nullptr : it->second.data();
}

QAction* QtWindowView::Action(int field) const
{
    auto it = actions_.find(field);
    return it == actions_.end() ? nullptr : it->second.data();
}

}  // namespace platform
