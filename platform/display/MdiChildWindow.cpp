#include "platform/display/MdiChildWindow.h"

#include "platform/display/GuiBridge.h"
#include "platform/runtime/Runtime.h"

#include <QCloseEvent>

namespace platform {

MdiChildWindow::MdiChildWindow(int window) : window_(window)
{
    setProperty("quilleryWindow", window);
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
