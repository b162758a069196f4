#include "platform/display/TopLevelWindow.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/SystemTitle.h"
#include "platform/runtime/Runtime.h"

#include <QCloseEvent>

namespace platform {

Qt::WindowFlags TopLevelWindow::FlagsOver(const QWidget* owner)
{
    if (!owner)
        return Qt::Window;
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
           Qt::WindowCloseButtonHint;
}

TopLevelWindow::TopLevelWindow(int window, QWidget* owner)
    : QMainWindow(owner, FlagsOver(owner)), window_(window)
{
    setProperty("quilleryWindow", window);
}

void TopLevelWindow::closeEvent(QCloseEvent* event)
{
    gui::AssertGuiThread("TopLevelWindow::closeEvent");
    if (closing_)
        return event->accept();
    // The window's loop decides; when it ends, the runtime takes the window away.
    event->ignore();
    rt::InputClose(window_);
}

bool TopLevelWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // Qt names the native window anew when it is made and on every title change.
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show ||
        event->type() == QEvent::WindowTitleChange)
        KeepEmptyTitleEmpty(this);
    return handled;
}

void TopLevelWindow::changeEvent(QEvent* event)
{
    gui::AssertGuiThread("TopLevelWindow::changeEvent");
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || closing_)
        return;
    if (isActiveWindow()) {
        wasActive_ = true;
    } else if (wasActive_) {
        wasActive_ = false;
        rt::InputFocusLost(window_);
    }
}

}  // namespace platform
