#include "platform/display/MdiChildWindow.h"

#include "platform/display/GuiBridge.h"
#include "platform/runtime/Runtime.h"

#include <QCloseEvent>

namespace platform {

MdiChildWindow::MdiChildWindow(int window) : window_(window)
{
    setProperty("quilleryWindow", window);
    // A focus the program asked for while the window stood behind another.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before & Qt::WindowActive) || !(now & Qt::WindowActive) || !pendingFocus_)
            return;
        QWidget* widget = pendingFocus_;
        pendingFocus_ = nullptr;
        widget->setFocus(Qt::OtherFocusReason);
    });
}

void MdiChildWindow::closeEvent(QCloseEvent* event)
{
    gui::AssertGuiThread("MdiChildWindow::closeEvent");
    if (closing_)
        return QMdiSubWindow::closeEvent(event);
    event->ignore();
    rt::InputClose(window_);
}

}  // namespace platform
