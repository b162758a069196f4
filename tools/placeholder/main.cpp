// Draws the stand-in for a picture, icon or cursor that the publisher has not
// supplied: a flat colour taken from the file name (so each picture is told apart),
// with the file name written along the top edge. The centre stays plain colour.
// The same name gives the same bytes in every build: the colour is a fixed function
// of the name, and the PNG carries no time or other metadata.

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace {

// FNV-1a over the name's UTF-8 bytes: fixed for all time, unlike qHash, which Qt
// seeds afresh in every process.
std::uint32_t nameHash(const QString& name)
{
    std::uint32_t h = 2166136261u;
    for (const char c : name.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture-placeholder <file name> <output.png>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString name = QString::fromUtf8(argv[1]);
    const QString lower = name.toLower();
    const bool small = lower.endsWith(".ico") || lower.endsWith(".cur");
    const QSize size = small ? QSize(32, 32) : QSize(560, 360);

    const std::uint32_t h = nameHash(name);
    const QColor colour = QColor::fromHsv(int(h % 360), 120 + int((h >> 9) % 100), 120 + int((h >> 17) % 100));
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    if (small) {
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(image.rect().adjusted(1, 1, -2, -2));
    } else {
        p.setPen(Qt::white);
        QFont f("DejaVu Sans");
        f.setPixelSize(22);
        p.setFont(f);
        p.drawText(QRect(0, 8, size.width(), 40), Qt::AlignHCenter | Qt::AlignTop, name);
    }
    p.end();
    return image.save(QString::fromUtf8(argv[2]), "PNG") ? 0 : 1;
}
