// Makes a program's launcher icon from the very file its window icon is built from
// (the publisher's .ico in assets/, or the build's placeholder). The desktop's icon
// theme wants a PNG of one square standard size, while an .ico holds several
// pictures of whatever sizes its maker chose: take the one that loses least when
// brought to that size.

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Better for a square of `size`: that size exactly, else the smallest larger one
// (scaling down keeps detail), else the largest smaller one; a deeper picture
// breaks a tie (an .ico often holds 16-colour and true-colour pictures of one size).
bool better(const QImage& candidate, const QImage& best, int size)
{
    if (best.isNull()) {
        return true;
    }
    const int c = qMax(candidate.width(), candidate.height());
    const int b = qMax(best.width(), best.height());
    if (c == b) {
        return candidate.depth() > best.depth();
    }
    if (c == size || b == size) {
        return c == size;
    }
    if ((c > size) != (b > size)) {
        return c > size;
    }
    return c > size ? c < b : c > b;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: icon-png <picture or .ico> <size> <output.png>\n");
        return 2;
    }
    // The image format plugins (.ico among them) are found through the application.
    QCoreApplication app(argc, argv);
    const int size = std::atoi(argv[2]);

    QImageReader reader(QString::fromUtf8(argv[1]));
    QImage best;
    for (int i = 0; i < qMax(1, reader.imageCount()); ++i) {
        if (i > 0 && !reader.jumpToImage(i)) {
            break;
        }
        const QImage image = reader.read();
        if (!image.isNull() && better(image, best, size)) {
            best = image;
        }
    }
    if (best.isNull()) {
        std::fprintf(stderr, "icon-png: cannot read %s: %s\n", argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }

    // A picture that is not square keeps its shape, centred on a clear square.
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const QImage scaled = best.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&icon);
    p.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    p.end();
    return icon.save(QString::fromUtf8(argv[3]), "PNG") ? 0 : 1;
}
