// Drawing one print sheet at 300 dpi, for the preview (into a page image) and for the
// printer (into a PDF printer), against a bare QPainter drawing of the same pictures
// and strings with the same settings. Goal: at most 1.2 times the bare drawing.

#include "book/Content.h"
#include "platform/contract/ResourceName.h"
#include "platform/reports/Report.h"
#include "platform/reports/SheetRenderer.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

// Resolution for both the page image and the PDF printer; Bare's scaling and blankPage's size both
// follow from it.
constexpr double kDpi = 300;

// Runs the report of book A's second sheet once into a preview list and returns the first page
// produced; front() needs at least one page to have been collected.
ReportPage sheetPage()
{
    std::vector<ReportPage> pages;
    Report report(book::BookA().sheets[1].report);  // PrintBook1: two pictures, the strip, five lines
    report.SetPreview(&pages);
    report.Open();
    report.Print(1);
    report.EndPage();
    report.FlushPreview(false);
    report.Close();
    return pages.front();
}

// The same drawing written straight against QPainter: pictures decoded beforehand,
// fonts and places worked out inline.
struct Bare {
    struct Picture {
        QImage image;
        QRectF place;
    };
    struct Text {
        QFont font;
        QColor colour;
        QRectF place;
        QString text;
    };
    std::vector<Picture> pictures;
    std::vector<Text> texts;

    // Converts each control's rectangle with k = dpi / 1000: at 300 dpi, x = 500 becomes 150
    // pixels. Every control that is not a picture is treated as text.
    Bare(const ReportPage& page, double dpi)
    {
        const double k = dpi / 1000.0;
        for (const ReportControl& c : page.controls) {
            const QRectF place(c.rect.x * k, c.rect.y * k, c.rect.w * k, c.rect.h * k);
            if (c.kind == ControlKind::Picture) {
                // Pictures are decoded here, once, from the Qt resource path built from the
                // control's picture name, so the timed loop only draws them.
                pictures.push_back({QImage(":/pictures/" + QString::fromStdString(ResourceName(c.picture))), place});
            } else {
                QFont f("Arial");
                // Points to pixels at 72 points per inch: size 12 at 300 dpi gives 12 * 300 / 72 =
                // 50 pixels.
                f.setPixelSize(int(std::lround(c.font.size * dpi / 72.0)));
                f.setBold(true);
                const Colour v = c.font.colour;
                // The colour's lowest byte is red, the next green, the next blue: 0x0000FF gives
                // pure red.
                texts.push_back({f, QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)), place,
                                 QString::fromStdString(c.text)});
            }
        }
    }

    // Draws every picture before any text, so texts land on top of pictures, each on one line from
    // its rectangle's top left.
    void Paint(QPainter& p) const
    {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (const Picture& pic : pictures)
            p.drawImage(pic.place, pic.image);
        for (const Text& t : texts) {
            p.setFont(t.font);
            p.setPen(t.colour);
            p.drawText(t.place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t.text);
        }
    }
};

QImage blankPage()
{
    // A Letter sheet at kDpi, 8.5 * 300 = 2550 by 11 * 300 = 3300 pixels, filled white; it is made
    // inside the timed loop, so its cost counts on the bare side.
    QImage image(int(8.5 * kDpi), int(11 * kDpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Every printer writes a Letter PDF at kDpi to the same temporary file; full-page mode puts the
// origin at the paper's corner rather than at the printable area's.
void pdfPrinter(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath("quillery-print-bench.pdf"));
    printer.setResolution(int(kDpi));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setFullPage(true);
}

void PreviewImage_Sheet(benchmark::State& state)
{
    const ReportPage page = sheetPage();
    SheetRenderer::Render(page, 10);  // pictures decoded once, as in a running program
    for (auto _ : state)
        benchmark::DoNotOptimize(SheetRenderer::Render(page, kDpi));
}

// Same page and resolution as PreviewImage_Sheet, with pictures already decoded in Bare's
// constructor, so only painting into a new blank page is timed.
void PreviewImage_Bare(benchmark::State& state)
{
    const Bare bare(sheetPage(), kDpi);
    for (auto _ : state) {
        QImage image = blankPage();
        QPainter p(&image);
        bare.Paint(p);
        p.end();
        benchmark::DoNotOptimize(image);
    }
}

void Printer_Sheet(benchmark::State& state)
{
    const ReportPage page = sheetPage();
    SheetRenderer::Render(page, 10);
    for (auto _ : state) {
        // Printer set-up and the PDF written at p.end() are inside the timed loop, here and in
        // Printer_Bare alike.
        QPrinter printer(QPrinter::ScreenResolution);
        pdfPrinter(printer);
        QPainter p(&printer);
        // In device pixels the paper rectangle is the whole Letter sheet at 300 dpi, 2550 by 3300,
        // passed as the target rectangle.
        SheetRenderer::Paint(p, page, printer.paperRect(QPrinter::DevicePixel));
        p.end();
    }
}

void Printer_Bare(benchmark::State& state)
{
    const Bare bare(sheetPage(), kDpi);
    for (auto _ : state) {
        QPrinter printer(QPrinter::ScreenResolution);
        pdfPrinter(printer);
        QPainter p(&printer);
        bare.Paint(p);
        p.end();
    }
}

}  // namespace

BENCHMARK(PreviewImage_Sheet)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewImage_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(Printer_Sheet)->Unit(benchmark::kMillisecond);
BENCHMARK(Printer_Bare)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The GUI application object exists before any benchmark uses fonts, images or printers.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes the PDF that every printer iteration overwrote.
    QFile::remove(QDir::temp().filePath("quillery-print-bench.pdf"));
    return 0;
}
