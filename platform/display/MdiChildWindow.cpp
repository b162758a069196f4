#include "platform/display/MdiChildWindow.h"

#include "platform/display/GuiBridge.h"
#include "platform/runtime/Runtime.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>

namespace platform {

MdiChildWindow::MdiChildWindow(int window) : window_(window)
{
    setProperty("quilleryWindow", window);
    // Ctrl+F4 is the frame's key for the active page (WallpaperMdiArea): where the
    // desktop's keys also give it to each page's own close item, two pages would
    // claim it and neither would close. That item keeps its other keys (Ctrl+W).
    const QKeySequence frameKey(Qt::CTRL | Qt::Key_F4);
    for (QAction* action : actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(frameKey) > 0)
            action->setShortcuts(keys);
    }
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
