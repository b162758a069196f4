/*
 * Converts the runtime's look values into Qt's. Colours are unpacked from one integer, fonts layer
 * a control's own values over the window's over the designed font, and pictures are read through
 * PicturePath and ReadPicture and kept in QPixmapCache, with icons built on top of them. Stock
 * icons come from the desktop theme, falling back to the style's built-in ones.
 */
#include "platform/display/QtLook.h"

#include "platform/display/DesignedLook.h"
#include "platform/display/PictureFile.h"

#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QStyle>

namespace platform::look {

QColor ToQColor(Colour colour)
{
    // Red sits in the low byte: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

QFont ToQFont(const Font& own, const Font& window)
{
    // From the designed font, not the application's: a control made while the
    // desktop's theme has just set its own (before the display puts the designed one
    // back) keeps the size its layout was measured with.
    QFont font = designedlook::Font();
    // Each value is the control's own when set (non-empty face, positive size or weight), else the
    // window's; when both are unset, the designed font's value stays.
    const std::string& face = !own.face.empty() ? own.face : window.face;
    const int size = own.size > 0 ? own.size : window.size;
    const int weight = own.weight > 0 ? own.weight : window.weight;
    if (!face.empty())
        font.setFamilies({FromUtf8(face)});
    if (size > 0)
        font.setPointSize(size);
    // A weight outside 1..1000 is clamped, so 1500 becomes 1000.
    if (weight > 0)
        font.setWeight(QFont::Weight(qBound(1, weight, 1000)));  // same scale: 400, 700
    return font;
}

Colour TextColour(const Font& own, const Font& window)
{
    return IsSet(own.colour) ? own.colour : window.colour;
}

QPixmap LoadPicture(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    const QString path = PicturePath(fileName);
    QPixmap pixmap;
    // A cache hit skips reading the file; only a picture that was read is cached, so one that
    // fails is read again on every call.
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    if (const QImage image = ReadPicture(fileName); !image.isNull()) {
        pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

QIcon LoadIcon(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    const QPixmap pixmap = LoadPicture(fileName);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon Stock(StockIcon icon)
{
    const QStyle* style = QApplication::style();
    switch (icon) {
    case StockIcon::Print:
        // The theme's icon is used when the theme has one by that name; otherwise it is the
        // style's standard icon.
        return QIcon::fromTheme(QStringLiteral("document-print"),
                                style->standardIcon(QStyle::SP_FileDialogDetailedView));
    case StockIcon::Stop:
        return QIcon::fromTheme(QStringLiteral("process-stop"),
                                style->standardIcon(QStyle::SP_BrowserStop));
    case StockIcon::Exit:
        return QIcon::fromTheme(QStringLiteral("application-exit"),
                                style->standardIcon(QStyle::SP_DialogCloseButton));
    case StockIcon::None:
        break;
    }
    // StockIcon::None, and any value not listed, gives a null icon.
    return {};
}

QString StockName(StockIcon icon)
{
    switch (icon) {
    case StockIcon::Print:
        return QStringLiteral("Print");
    case StockIcon::Stop:
        return QStringLiteral("Stop");
    case StockIcon::Exit:
        return QStringLiteral("Exit");
    case StockIcon::None:
        break;
    }
    return {};
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString WithoutAccessKeys(const std::string& text)
{
    const QString in = FromUtf8(text);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // "E&xit": at '&' the index steps to 'x', which is kept; "&&" keeps the second '&'; a lone
        // '&' at the very end is kept, because nothing follows it.
        if (in[i] == u'&' && i + 1 < in.size())
            ++i;  // "&x" shows "x"; "&&" shows "&"
        out += in[i];
    }
    return out;
}

}  // namespace platform::look
