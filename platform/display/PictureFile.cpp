/*
 * Maps a layout's file name to a resource path and reads it: first as PNG, then in the format its
 * extension names, and only then with Qt's own probing.
 */
#include "platform/display/PictureFile.h"

#include "platform/contract/ResourceName.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

QString PicturePath(const std::string& fileName)
{
    return QStringLiteral(":/pictures/") + QString::fromStdString(ResourceName(fileName));
}

QImage ReadPicture(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    const QString path = PicturePath(fileName);
    const QByteArray named = QFileInfo(QString::fromStdString(fileName)).suffix().toLower().toLatin1();
    // For example, "Flag3.JPG" tries "png" and then "jpg". A name without a suffix gives an empty
    // format, which is skipped.
    for (const QByteArray& format : {QByteArray("png"), named}) {
        if (format.isEmpty())
            continue;
        QImageReader reader(path, format);
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    QImageReader reader(path);
    return reader.read();
}

}  // namespace platform
