/*
 * Draws report pages whose coordinates are thousandths of an inch. Paint maps page units onto any
 * target rectangle, drawing pictures first and strings over them. Render paints onto a white image
 * at a given dpi. Pictures are decoded once into a process-wide map guarded by a mutex.
 */
#include "platform/reports/SheetRenderer.h"

#include "platform/display/PictureFile.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace platform {
namespace {

constexpr double kThousandths = 1000.0;

QColor toQColor(Colour c)
{
    if (c == kNoColour)
        return QColor(Qt::black);
    // The colour's low byte is red, the next is green, the third is blue: 0x0000FF gives (255, 0,
    // 0).
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QFont fontFor(const Font& f, double pixelsPerInch)
{
    // An empty face falls back to Arial, and a size of zero or less falls back to 10 points.
    QFont font(QString::fromStdString(f.face.empty() ? std::string("Arial") : f.face));
    // Report sizes are points; the device is measured in pixels per inch.
    const int points = f.size > 0 ? f.size : 10;
    // Points are converted to pixels: 10 points at 300 pixels per inch is 10*300/72 = 41.67, which
    // rounds to 42 pixels, and the result is never below 1.
    font.setPixelSize(std::max(1, int(std::lround(points * pixelsPerInch / 72.0))));
    // A positive weight is clamped to 100..900, and zero or less gives a normal weight.
    font.setWeight(f.weight > 0 ? QFont::Weight(std::clamp(f.weight, 100, 900)) : QFont::Normal);
    return font;
}

struct PictureStore {
    std::mutex mutex;
    std::map<std::string, QImage> pictures;
};

PictureStore& store()
{
    static PictureStore s;
    return s;
}

}  // namespace

QImage SheetRenderer::Picture(const std::string& fileName)
{
    PictureStore& s = store();
    {
        // The lock is released while the file is decoded, so lookups by other threads are not held
        // up by it.
        std::lock_guard lock(s.mutex);
        if (auto it = s.pictures.find(fileName); it != s.pictures.end())
            return it->second;
    }
    QImage image = ReadPicture(fileName);
    // Premultiplied or plain 32-bit pixels scale fastest; decode and convert once.
    if (!image.isNull())
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    // If two threads decode the same file, emplace keeps the entry that arrived first and both get
    // that one. A null image is cached too, so a missing picture is not read again.
    std::lock_guard lock(s.mutex);
    return s.pictures.emplace(fileName, image).first->second;
}

QRectF SheetRenderer::PlaceOf(const Rect& rect, double dpi)
{
    // At 300 dpi k is 0.3, so x = 1000 (one inch) lands at 300 pixels.
    const double k = dpi / kThousandths;
    return QRectF(rect.x * k, rect.y * k, rect.w * k, rect.h * k);
}

void SheetRenderer::Paint(QPainter& painter, const ReportPage& page, const QRectF& target)
{
    // sx and sy are target units per page thousandth. Taking max with 1 keeps an empty page from
    // dividing by zero.
    const double sx = target.width() / std::max(1, page.page.w);
    const double sy = target.height() / std::max(1, page.page.h);
    auto place = [&](const Rect& r) {
        return QRectF(target.x() + (r.x - page.page.x) * sx, target.y() + (r.y - page.page.y) * sy, r.w * sx,
                      r.h * sy);
    };
    // save and restore leave the caller's font, pen and hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    for (const ReportControl& c : page.controls) {
        if (c.kind != ControlKind::Picture)
            continue;
        const QImage picture = Picture(c.picture);
        if (!picture.isNull() && c.rect.w > 0 && c.rect.h > 0)
            painter.drawImage(place(c.rect), picture);
    }

    // One page unit is a thousandth of an inch, so sx*1000 is pixels per inch. An 8500-wide page
    // on 2550 pixels gives sx 0.3, which is 300 pixels per inch.
    const double pixelsPerInch = sx * kThousandths;
    for (const ReportControl& c : page.controls) {
        if (c.kind != ControlKind::String || c.text.empty())
            continue;
        const QFont font = fontFor(c.font, pixelsPerInch);
        const QString text = QString::fromStdString(c.text);
        painter.setFont(font);
        painter.setPen(toQColor(c.font.colour));
        QRectF box = place(c.rect);
        // A sized string is clipped to its box. An unsized one takes its text's measured size and
        // is not clipped.
        if (c.rect.w <= 0 || c.rect.h <= 0) {
            // No size of its own: the string is as large as its text.
            const QSizeF size = QFontMetricsF(font, painter.device()).size(Qt::TextSingleLine, text);
            box.setSize(size);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
        } else {
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        }
    }
    painter.restore();
}

QImage SheetRenderer::Render(const ReportPage& page, double dpi)
{
    // At 96 dpi an 8500-wide page is 816 pixels wide, and neither side is ever below 1.
    const int w = std::max(1, int(std::lround(page.page.w * dpi / kThousandths)));
    const int h = std::max(1, int(std::lround(page.page.h * dpi / kThousandths)));
    QImage image(w, h, QImage::Format_RGB32);
    // An inch is 0.0254 m, so 300 dpi becomes 11811 dots per metre.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // An RGB32 image starts uninitialised, so it is filled white before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, page, QRectF(0, 0, w, h));
    painter.end();
    return image;
}

}  // namespace platform
