/*
 * Draws a runtime window's background and turns clicks on its bare surface into runtime key input.
 * SetBackground fills through the widget palette with Qt's auto-fill, and paintEvent then draws
 * the wallpaper over that only when one is named. The press and double-click handlers send key
 * codes to the runtime unless reporting is off or the window is closing, in which case Qt's
 * default handling runs instead. Every entry point asserts the GUI thread.
 */
#include "platform/display/ClientArea.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtLook.h"
#include "platform/runtime/Runtime.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

ClientArea::ClientArea(int window, QWidget* parent) : QWidget(parent), window_(window) {}

void ClientArea::SetBackground(Colour colour)
{
    gui::AssertGuiThread("ClientArea::SetBackground");
    // kNoColour leaves both the palette and the auto-fill untouched, so the system default stays.
    if (!look::IsSet(colour))
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, look::ToQColor(colour));
    setPalette(pal);
    setAutoFillBackground(true);
}

void ClientArea::SetWallpaper(const std::string& fileName)
{
    gui::AssertGuiThread("ClientArea::SetWallpaper");
    wallpaper_.Set(fileName);
    update();
}

void ClientArea::paintEvent(QPaintEvent*)
{
    gui::AssertGuiThread("ClientArea::paintEvent");
    if (!wallpaper_.IsNamed())
        return;  // the background colour, if any, is filled by Qt (autoFillBackground)
    QPainter painter(this);
    wallpaper_.Paint(painter, rect());
}

void ClientArea::mousePressEvent(QMouseEvent* event)
{
    gui::AssertGuiThread("ClientArea::mousePressEvent");
    if (!reportsMouse_ || closing_)
        return QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        rt::InputKey(window_, key::MouseLeft);
    else if (event->button() == Qt::RightButton)
        rt::InputKey(window_, key::MouseRight);
    // Accepted for any button, even one that sends no key, so the click stops here and is not
    // passed on to the parent widget.
    event->accept();
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    gui::AssertGuiThread("ClientArea::mouseDoubleClickEvent");
    if (!reportsMouse_ || closing_)
        return QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        rt::InputKey(window_, key::MouseLeft2);
    event->accept();
}

}  // namespace platform
