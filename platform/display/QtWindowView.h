#pragma once
// The widgets of one runtime window, built from its snapshot and kept in step with
// it. An application frame is a main window with an MDI area; a child window is a
// sub-window of its frame's MDI area (or a window of its own when its frame is not
// shown); any other window stands on the desktop. Inside: the menu bar, the toolbar
// strip and the client area with its controls at their dialog-unit places.
// Destroying the view takes the window's widgets away. GUI thread only.

#include "platform/contract/DisplayPort.h"
#include "platform/display/QtControlFactory.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <map>

namespace platform {

class ClientArea;
class WallpaperMdiArea;
class WindowBody;

class QtWindowView {
public:
    // `frameArea`: the MDI area a child window opens in; null puts it on the desktop.
    // `owner`: the window that one standing on the desktop stays over and belongs to
    // (the window manager keeps it above that one, a tiling one floats it); null: none.
    QtWindowView(const WindowState& state, WallpaperMdiArea* frameArea, QWidget* owner = nullptr);
    ~QtWindowView();
    QtWindowView(const QtWindowView&) = delete;
    QtWindowView& operator=(const QtWindowView&) = delete;

    // Shows the window and gives `focusField` (if any) the keyboard focus.
    void Show(int focusField);
    // Gives `field` the keyboard focus, or the next control in field order that can
    // take it; when none can, the client area takes it so that no control has it. A
    // child window that is not the active one gets it when it becomes active.
    void Focus(int field);
    void ApplyWindow(const WindowState& state);  // caption and size
    void ApplyControl(const ControlState& control);

    int Id() const { return id_; }
    WindowKind Kind() const { return kind_; }
    // The window itself (a QMainWindow or a QMdiSubWindow); null once Qt deleted it
    // (a child window goes with its frame).
    QWidget* Top() const { return top_; }
    QWidget* Body() const;
    WallpaperMdiArea* MdiArea() const { return mdiArea_; }  // application frames only
    QWidget* Control(int field) const;
    QAction* Action(int field) const;

private:
    void buildControls(const WindowState& state);
    void place(const WindowState& state, WallpaperMdiArea* frameArea);
    QWidget* focusTarget(int field) const;

    const int id_;
    const WindowKind kind_;
    const Font windowFont_;
    QtControlFactory factory_;
    QPointer<QWidget> top_;
    QPointer<WindowBody> body_;
    QPointer<ClientArea> toolbar_;
    QPointer<ClientArea> client_;
    QPointer<WallpaperMdiArea> mdiArea_;
    bool isChild_ = false;
    std::map<int, QPointer<QWidget>> controls_;
    std::map<int, QPointer<QAction>> actions_;
};

}  // namespace platform
