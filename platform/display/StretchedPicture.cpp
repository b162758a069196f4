/*
 * Loads a named picture and paints it stretched over a rectangle, keeping the scaled copy between
 * paints; when no picture was loaded, a grey box with the name centred is painted instead.
 */
#include "platform/display/StretchedPicture.h"

#include "platform/display/QtLook.h"

#include <QPainter>

namespace platform {

void StretchedPicture::Set(const std::string& fileName)
{
    picture_ = look::LoadPicture(fileName);
    // Drops the copy scaled from the old picture, which would otherwise be reused when the new one
    // paints at the same size.
    scaled_ = QPixmap();
    name_ = look::FromUtf8(fileName);
}

void StretchedPicture::Paint(QPainter& painter, const QRect& target)
{
    if (target.isEmpty())
        return;
    if (picture_.isNull()) {
        painter.fillRect(target, QColor(0x80, 0x80, 0x80));
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.drawRect(target.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        painter.drawText(target, Qt::AlignCenter, name_);
        return;
    }
    // Scaling once per size keeps repaints (moving a window over it) cheap.
    if (scaled_.size() != target.size())
        scaled_ = picture_.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(target.topLeft(), scaled_);
}

}  // namespace platform
