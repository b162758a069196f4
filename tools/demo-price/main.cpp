// Writes the demo folder's price list: a one-page PDF that stands in for the
// publisher's price list until the real "price.pdf" is put into assets/.

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo-price <output.pdf>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString out = QString::fromUtf8(argv[1]);
    const QString real = QStringLiteral(QUILLERY_SOURCE_DIR "/assets/price.pdf");
    if (QFile::exists(real)) {
        QFile::remove(out);
        return QFile::copy(real, out) ? 0 : 1;
    }
    QPdfWriter pdf(out);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setResolution(72);
    QPainter p(&pdf);
    QFont title("Liberation Sans", 28, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(40, 40, 530, 60), Qt::AlignLeft, QStringLiteral("Price list"));
    QFont body("Liberation Sans", 14);
    p.setFont(body);
    p.drawText(QRect(40, 120, 530, 400), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("[Placeholder price list for the demo folder.\n"
                              "The publisher's price list replaces this page.]"));
    p.end();
    return 0;
}
