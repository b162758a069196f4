// Book B ("bellmoorbk"): eight lyric pages, the closing page "Song" with the whole
// song's text, the title sheet and four book sheets. Its toolbar has a button "9"
// for a "Page9" the book does not contain. Controls are listed in field order; the
// line texts are placeholders until the publisher's lyrics are put in.

#include "book/content/Builders.h"

namespace book {
namespace {

using namespace content;

const std::string kLabel = "Bellmoorbk$BELMR";

// L(page, line): the text of a lyric page's line; Song(line): a line of the closing page.
std::string L(int page, int line)
{
    return Lyric("Bellmoor", page, line);
}

std::string Song(int line)
{
    return SongLyric("Bellmoor", line);
}

std::vector<PageEntry> Pages()
{
    std::vector<PageEntry> pages;
    pages.push_back(Page("Page1", PageWindow(kLabel + "016"), {
        Button6(),
        LyricLine(2, "?STRING1", L(1, 1), kRed, Fit(0, 0)),
        LyricLine(3, "?STRING1:2", L(1, 2), kRed, {113, 55, 203, 30}),
        PagePicture(4, "Amerca.jpg"),
        NextButton(5, kRed),
        PlayButton(6, kRed, {25, 141, 90, 60}),
    }, 5, 6, "Belm1.mp3", "Page2"));

    pages.push_back(Page("Page2", PageWindow(kLabel + "017"), {
        Button6(),
        LyricLine(2, "?STRING1", L(2, 1), kWhite, Fit(2, 16)),
        LyricLine(3, "?STRING1:2", L(2, 2), kWhite, {117, 59, 198, 30}),
        PagePicture(4, "BellmoorBk.jpg"),
        NextButton(5, kWhite),
        PlayButton(6, kWhite, {23, 134, 85, 68}),
    }, 5, 6, "BElm2.mp3", "Page3"));

    pages.push_back(Page("Page3", PageWindow(kLabel + "018"), {
        Button6(),
        LyricLine(2, "?STRING1", L(3, 1), kWhite, Fit(3, 38)),
        LyricLine(3, "?STRING1:2", L(3, 2), kWhite, {33, 83, 285, 30}),
        PagePicture(4, "Sunflare.jpg"),
        NextButton(5, kBlue),
        PlayButton(6, kBlue, {19, 136, 84, 72}),
    }, 5, 6, "Belm3.mp3", "Page4"));

    pages.push_back(Page("Page4", PageWindow(kLabel + "027"), {
        Button6(),
        LyricLine(2, "?STRING1", L(4, 1), kWhite, Fit(3, 6)),
        PagePicture(3, "Mountain.jpg"),
        NextButton(4, kBlue),
        PlayButton(5, kBlue, {17, 135, 89, 73}),
    }, 4, 5, "Belm4.mp3", "Page5"));

    pages.push_back(Page("Page5", PageWindow(kLabel + "028"), {
        Button6(),
        LyricLine(2, "?STRING1", L(5, 1), kWhite, Fit(19, 28)),
        PagePicture(3, "Prarie.jpg"),
        NextButton(4, kBlue),
        PlayButton(5, kBlue, {21, 138, 79, 70}),
    }, 4, 5, "Belm5.mp3", "Page6"));

    pages.push_back(Page("Page6", PageWindow(kLabel + "045"), {
        Button6(),
        LyricLine(2, "?STRING1", L(6, 1), kWhite, Fit(3, 6)),
        LyricLine(3, "?STRING1:2", L(6, 2), kWhite, Fit(117, 48)),
        PagePicture(4, "Wave.jpg"),
        NextButton(5, kRed),
        PlayButton(6, kRed, {27, 138, 81, 70}),
    }, 5, 6, "Belm6.mp3", "Page7"));

    // Play comes before the picture here.
    pages.push_back(Page("Page7", PageWindow(kLabel + "046"), {
        Button6(),
        LyricLine(2, "?STRING1", L(7, 1), kRed, Fit(4, 21)),
        LyricLine(3, "?STRING1:2", L(7, 2), kRed, Fit(37, 72)),
        PlayButton(4, kWhite, {16, 138, 81, 70}),
        PagePicture(5, "WhiteHs.jpg"),
        NextButton(6, kWhite),
    }, 6, 4, "Belm7.mp3", "Page8"));

    // Next stands further right on the last lyric page, its text led by three blanks.
    pages.push_back(Page("Page8", PageWindow(kLabel + "047"), {
        Button6(),
        LyricLine(2, "?STRING1", L(8, 1), kRed, Fit(10, 28)),
        LyricLine(3, "?STRING1:2", L(8, 2), kRed, Fit(40, 67)),
        PagePicture(4, "FreeKids.jpg"),
        NextButton(5, kBlue, "   Next", {187, 149, 130, 47}),
        PlayButton(6, kBlue, {1, 137, 83, 71}),
    }, 5, 6, "Belm8.mp3", "Song"));

    // The closing page: the whole song's eight lines on dark blue, 19 units apart;
    // lines 5 to 8 were declared from the bottom up. They have no colour of their
    // own and take the window's white.
    PageEntry closing = Page("Song", DarkBluePageWindow(kLabel + "051"), {
        Button6(),
        Text(2, "?STRING1", Song(1), Arial(22), Fit(4, 4)),
        Text(3, "?STRING1:2", Song(2), Arial(22), Fit(4, 23)),
        Text(4, "?STRING1:3", Song(3), Arial(22), Fit(4, 42)),
        Text(5, "?STRING1:4", Song(4), Arial(22), Fit(4, 61)),
        Text(6, "?STRING1:8", Song(8), Arial(22), Fit(4, 137)),
        Text(7, "?STRING1:7", Song(7), Arial(22), Fit(4, 118)),
        Text(8, "?STRING1:6", Song(6), Arial(22), Fit(4, 99)),
        Text(9, "?STRING1:5", Song(5), Arial(22), Fit(4, 80)),
        TheEndButton(10),
        SongPlayButton(11),
        PlaySoundButton(12),
    }, 10, 11, "BelmSong.mp3", "Page1");
    closing.soundField = 12;
    closing.sound = "Kitten.mp3";
    pages.push_back(std::move(closing));
    return pages;
}

// Sheet n carries pages 2n-1 (top) and 2n (bottom). Every line here is broken as on
// its page, so it carries the page line's text.
std::vector<SheetEntry> Sheets()
{
    std::vector<SheetEntry> sheets;
    sheets.push_back(TitleSheet(kLabel + "013", "BelmW.jpg"));

    sheets.push_back(Sheet("PrintBook1", kLabel + "003", BandAt(406, 250, 7833, 10500), {
        SheetPicture(2, "?IMAGE1", "Amerca.jpg", {594, 229, 7000, 4521}),
        SheetLine(3, "?STRING3:2", L(1, 2), {4073, 1406, 3750, 1198}, kRed),
        SheetLine(4, "?STRING3", L(1, 1), {615, 250, 6990, 1198}, kRed),
        CutStrip(5, "?IMAGE3", {10, 5177, 7813, 250}),
        SheetPicture(6, "?IMAGE2", "BellmoorBk.jpg", {594, 5740, 7146, 4490}),
        SheetLine(7, "?STRING1", L(2, 1), {604, 5792, 6719, 1198}),
        SheetLine(8, "?STRING1:2", L(2, 2), {3490, 6542, 4146, 1198}),
    }, "PrintBook2"));

    sheets.push_back(Sheet("PrintBook2", kLabel + "005", BandAt(281, 10, 7958, 10740), {
        SheetPicture(2, "?IMAGE1", "Sunflare.jpg", {729, 490, 7010, 4510}),
        SheetLine(3, "?STRING3", L(3, 1), {781, 2604, 6948, 1135}),
        SheetLine(4, "?STRING3:2", L(3, 2), {1958, 3896, 5802, 1135}),
        CutStrip(5, "?IMAGE3", {21, 5396, 7938, 260}),
        SheetPicture(6, "?IMAGE2", "Mountain.jpg", {719, 6000, 7146, 4500}),
        SheetLine(7, "?STRING2", L(4, 1), {760, 9510, 7052, 885}),
    }, "PrintBook3"));

    sheets.push_back(Sheet("PrintBook3", kLabel + "010", BandAt(281, 10, 7969, 10740), {
        SheetPicture(2, "?IMAGE1", "Prarie.jpg", {729, 479, 7000, 4500}),
        SheetLine(3, "?STRING3", L(5, 1), {1052, 1229, 6594, 1219}),
        CutStrip(4, "?IMAGE3", {10, 5417, 7948, 219}),
        SheetPicture(5, "?IMAGE2", "Wave.jpg", {719, 5979, 7000, 4500}),
        SheetLine(6, "?STRING2", L(6, 1), {740, 5990, 6250, 1354}),
        SheetLine(7, "?STRING2:2", L(6, 2), {3135, 6844, 5396, 1354}),
    }, "PrintBook4"));

    // The last sheet: fields 4 and 5 are page 8's lines, declared before the cut
    // strip and the bottom picture that they print over.
    sheets.push_back(Sheet("PrintBook4", kLabel + "011", BandDefaultY(281, 7958, 10729), {
        SheetPicture(2, "?IMAGE1", "WhiteHs.jpg", {615, 500, 7156, 4500}),
        SheetLine(3, "?STRING3:2", L(7, 1), {688, 552, 7073, 1323}, kRed),
        SheetLine(4, "?STRING3:4", L(8, 1), {729, 9167, 7073, 1323}, kRed),
        SheetLine(5, "?STRING3:5", L(8, 2), {2313, 9969, 5490, 854}, kRed),
        SheetLine(6, "?STRING3:3", L(7, 2), {2115, 1521, 5490, 1323}, kRed),
        CutStrip(7, "?IMAGE3", {10, 5427, 7938, 271}),
        SheetPicture(8, "?IMAGE2", "FreeKids.jpg", {688, 6177, 7000, 4490}),
    }, ""));
    return sheets;
}

BookContent Build()
{
    BookContent book;
    book.program = "bellmoorbk";
    book.iniFile = "Bellmoorbk.INI";
    book.frame = Frame(kLabel + "001", "BelmW.jpg", ToolbarNinePages());
    book.toolbarStarts = StartsNinePages();
    book.pages = Pages();
    book.sheets = Sheets();
    book.missingProcedures = {"Page9"};
    return book;
}

}  // namespace

const BookContent& BookB()
{
    static const BookContent content = Build();
    return content;
}

}  // namespace book
