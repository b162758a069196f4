#include "platform/display/PictureWidget.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtLook.h"

#include <QPainter>

namespace platform {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::SetPicture(const std::string& fileName)
{
    gui::AssertGuiThread("PictureWidget::SetPicture");
    picture_ = look::LoadPicture(fileName);
    scaled_ = QPixmap();
    name_ = look::FromUtf8(fileName);
    update();
}

void PictureWidget::PaintFilled(QPainter& painter, const QRect& target, const QPixmap& picture,
                                QPixmap& cache, const QString& name)
{
    if (target.isEmpty())
        return;
    if (picture.isNull()) {
        painter.fillRect(target, QColor(0x80, 0x80, 0x80));
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.drawRect(target.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        painter.drawText(target, Qt::AlignCenter, name);
        return;
    }
    // Scaling once per size keeps repaints (moving a window over it) cheap.
    if (cache.size() != target.size())
        cache = picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(target.topLeft(), cache);
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    gui::AssertGuiThread("PictureWidget::paintEvent");
    QPainter painter(this);
    PaintFilled(painter, rect(), picture_, scaled_, name_);
}

}  // namespace platform
