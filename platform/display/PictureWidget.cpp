/*
 * Paints the held StretchedPicture over the whole widget. SetPicture replaces it and asks for a
 * repaint, both on the GUI thread only.
 */
#include "platform/display/PictureWidget.h"

#include "platform/display/GuiBridge.h"

#include <QPainter>

namespace platform {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Declares that paintEvent covers every pixel, so Qt paints no background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::SetPicture(const std::string& fileName)
{
    gui::AssertGuiThread("PictureWidget::SetPicture");
    picture_.Set(fileName);
    update();
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    gui::AssertGuiThread("PictureWidget::paintEvent");
    QPainter painter(this);
    picture_.Paint(painter, rect());
}

}  // namespace platform
