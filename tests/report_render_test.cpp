// Drawing the sheets of all four books: pictures fill their rectangles, strings lie
// over the pictures they overlap whatever their field numbers, white lines on white
// paper stay invisible, and a string with no size takes the size of its text.

#include "platform/reports/SheetRenderer.h"
#include "support/SheetPages.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testsupport::AllSheets;
using testsupport::PrintedPage;

namespace {

::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new testsupport::GuiAppEnvironment);

constexpr double kDpi = 40;

QColor colourOf(Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

QRect pixelsOf(const QRectF& r)
{
    return r.toAlignedRect();
}

QPoint centreOf(const Rect& r)
{
    return SheetRenderer::PlaceOf({r.x + r.w / 2, r.y + r.h / 2, 0, 0}, kDpi).topLeft().toPoint();
}

// The part of a string's rectangle that its text covers (where glyphs can be).
Rect textBox(const ReportControl& c)
{
    QFont font(QString::fromStdString(c.font.face));
    font.setPixelSize(int(std::lround(c.font.size * 1000.0 / 72.0)));
    font.setWeight(QFont::Bold);
    const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, QString::fromStdString(c.text));
    const int w = c.rect.w > 0 ? std::min(c.rect.w, int(size.width())) : int(size.width());
    const int h = c.rect.h > 0 ? std::min(c.rect.h, int(size.height())) : int(size.height());
    return {c.rect.x, c.rect.y, w, h};
}

Rect intersect(const Rect& a, const Rect& b)
{
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    return r > x && btm > y ? Rect{x, y, r - x, btm - y} : Rect{};
}

ReportPage withoutStrings(ReportPage page)
{
    std::erase_if(page.controls, [](const ReportControl& c) { return c.kind == ControlKind::String; });
    return page;
}

}  // namespace

// The centre of every picture's rectangle shows that picture (its own centre pixel:
// the placeholders are flat colours there), and every picture the sheets name is built in.
TEST(SheetRendering, EveryPictureFillsItsRectangle)
{
    for (const auto& s : AllSheets()) {
        SCOPED_TRACE(s.Name());
        const ReportPage page = PrintedPage(*s.sheet);
        ASSERT_EQ(page.controls.size(), s.sheet->report.controls.size());
        const QImage full = SheetRenderer::Render(page, kDpi);
        const QImage bare = SheetRenderer::Render(withoutStrings(page), kDpi);
        int pictures = 0;
        for (const ReportControl& c : page.controls) {
            if (c.kind != ControlKind::Picture)
                continue;
            ++pictures;
            SCOPED_TRACE(c.picture);
            const QImage picture = SheetRenderer::Picture(c.picture);
            ASSERT_FALSE(picture.isNull()) << "not built in";
            const QColor expected = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            const QPoint at = centreOf(c.rect);
            // A line may cross a picture's centre; then its letters may cover the pixel.
            const bool covered = std::any_of(page.controls.begin(), page.controls.end(), [&](const ReportControl& t) {
                return t.kind == ControlKind::String && intersect(textBox(t), {c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2, 1, 1}).w > 0;
            });
            EXPECT_LE(distance((covered ? bare : full).pixelColor(at), expected), 6);
            // Filling: just inside each corner is the picture too, not paper.
            const QRect r = pixelsOf(SheetRenderer::PlaceOf(c.rect, kDpi)).adjusted(2, 2, -3, -3);
            EXPECT_NE(bare.pixelColor(r.bottomRight()), QColor(Qt::white));
            EXPECT_NE(bare.pixelColor(r.bottomLeft()), QColor(Qt::white));
        }
        EXPECT_GE(pictures, 2);
    }
}

// Wherever a line overlaps a picture, some of its letters show in the line's colour
// on top of the picture, whichever of the two has the lower field number.
TEST(SheetRendering, LinesLieOverThePicturesTheyOverlap)
{
    int overlaps = 0;
    bool coltOverCutStrip = false, lowerFieldOverPicture = false;
    for (const auto& s : AllSheets()) {
        const ReportPage page = PrintedPage(*s.sheet);
        const QImage full = SheetRenderer::Render(page, kDpi);
        const QImage bare = SheetRenderer::Render(withoutStrings(page), kDpi);
        for (const ReportControl& line : page.controls) {
            if (line.kind != ControlKind::String)
                continue;
            for (const ReportControl& pic : page.controls) {
                if (pic.kind != ControlKind::Picture)
                    continue;
                const Rect both = intersect(textBox(line), pic.rect);
                if (both.w < 100 || both.h < 100)
                    continue;
                SCOPED_TRACE(s.Name() + " " + line.useName + " over " + pic.useName);
                ++overlaps;
                const QColor ink = colourOf(line.font.colour);
                const QRect r = pixelsOf(SheetRenderer::PlaceOf(both, kDpi)).intersected(full.rect());
                int inkOverPicture = 0;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (distance(full.pixelColor(x, y), ink) < 30 && distance(bare.pixelColor(x, y), ink) > 90)
                            ++inkOverPicture;
                EXPECT_GT(inkOverPicture, 3);
                if (line.text == "A  Colt." && pic.picture == "BigCut.JPG")
                    coltOverCutStrip = true;
                if (line.field < pic.field)
                    lowerFieldOverPicture = true;
            }
        }
    }
    EXPECT_GT(overlaps, 40);
    EXPECT_TRUE(coltOverCutStrip);
    EXPECT_TRUE(lowerFieldOverPicture);
}

// The bottom half of the fourth sheet of books C and D has no picture: its three
// white lines print white on white paper.
TEST(SheetRendering, WhiteLinesOnPaperStayWhite)
{
    for (char letter : {'C', 'D'}) {
        const book::SheetEntry& sheet = testsupport::BookByLetter(letter).sheets.back();
        SCOPED_TRACE(std::string(1, letter) + " " + sheet.procedure);
        const ReportPage page = PrintedPage(sheet);
        const QImage image = SheetRenderer::Render(page, kDpi);
        int lines = 0;
        for (const ReportControl& c : page.controls) {
            if (c.kind != ControlKind::String || c.rect.y < 6000)
                continue;
            ++lines;
            EXPECT_FALSE(c.text.empty());
            const QRect r = pixelsOf(SheetRenderer::PlaceOf(c.rect, kDpi)).intersected(image.rect());
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
        }
        EXPECT_EQ(lines, 3);
    }
}

// A string with no size of its own is as large as its text; a sized one is cut at its
// rectangle. Dark ink on white, so the letters can be found.
TEST(SheetRendering, StringSizes)
{
    struct Case {
        const char* name;
        Rect rect;
        int inkRightOf;  // thousandths: ink must reach beyond this x
        int noInkRightOf;  // and none beyond this one
    };
    const Case cases[] = {
        {"no size: the text's own width", {1000, 1000, 0, 0}, 3000, 8000},
        {"sized: cut at its right edge", {1000, 1000, 1500, 800}, 2000, 2600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportPage page;
        ReportControl text;
        text.kind = ControlKind::String;
        text.text = "A  Calf. and more words";
        text.font = Font{"Arial", 26, 700, 0x00000000};
        text.rect = c.rect;
        page.controls.push_back(text);
        const QImage image = SheetRenderer::Render(page, 100);
        int rightmost = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    rightmost = std::max(rightmost, x);
        EXPECT_GT(rightmost * 10, c.inkRightOf);
        EXPECT_LT(rightmost * 10, c.noInkRightOf);
    }
}

// A picture the program does not have draws nothing and breaks nothing.
TEST(SheetRendering, UnknownPictureLeavesPaper)
{
    ReportPage page;
    ReportControl pic;
    pic.kind = ControlKind::Picture;
    pic.picture = "NoSuchPicture.jpg";
    pic.rect = {1000, 1000, 2000, 2000};
    page.controls.push_back(pic);
    const QImage image = SheetRenderer::Render(page, kDpi);
    EXPECT_TRUE(SheetRenderer::Picture(pic.picture).isNull());
    EXPECT_EQ(image.pixelColor(centreOf(pic.rect)), QColor(Qt::white));
}
