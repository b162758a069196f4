// Book C ("cindralbk"): seven lyric pages, the closing page "Page8" with the whole
// song's text, the title sheet and four book sheets. Controls are listed in field
// order; the line texts are placeholders until the publisher's lyrics are put in.

#include "book/content/Builders.h"

namespace book {
namespace {

using namespace content;

const std::string kLabel = "cindralbk$CINDR";

// L(page, line): the text of a lyric page's line; Song(line): a line of the closing
// page; S(sheet, half, line): a sheet line that is not one of its page's lines.
std::string L(int page, int line)
{
    return Lyric("Cindral", page, line);
}

std::string Song(int line)
{
    return SongLyric("Cindral", line);
}

std::string S(int sheet, const std::string& half, int line)
{
    return SheetLyric("Cindral", sheet, half, line);
}

std::vector<PageEntry> Pages()
{
    std::vector<PageEntry> pages;
    pages.push_back(Page("Page1", PageWindow(kLabel + "016"), {
        Button6(),
        LyricLine(2, "?STRING1", L(1, 1), kWhite, Fit(5, 17)),
        LyricLine(3, "?STRING1:2", L(1, 2), kWhite, {126, 54, 191, 30}),
        PagePicture(4, "Skies.jpg"),
        NextButton(5, kWhite),
        PlayButton(6, kWhite, {14, 140, 90, 60}),
    }, 5, 6, "Cind1.mp3", "Page2"));

    pages.push_back(Page("Page2", PageWindow(kLabel + "017"), {
        Button6(),
        LyricLine(2, "?STRING1", L(2, 1), kWhite, Fit(6, 6)),
        PagePicture(3, "Grain3.jpg"),
        NextButton(4, kWhite),
        PlayButton(5, kWhite, {23, 134, 85, 68}),
    }, 4, 5, "Cind2.mp3", "Page3"));

    pages.push_back(Page("Page3", PageWindow(kLabel + "018"), {
        Button6(),
        LyricLine(2, "?STRING1", L(3, 1), kWhite, Fit(1, 2)),
        LyricLine(3, "?STRING1:2", L(3, 2), kWhite, {161, 34, 156, 30}),
        PagePicture(4, "Mountains.jpg"),
        NextButton(5, kBlue),
        PlayButton(6, kBlue, {19, 136, 84, 72}),
    }, 5, 6, "Cind3.mp3", "Page4"));

    pages.push_back(Page("Page4", PageWindow(kLabel + "027"), {
        Button6(),
        LyricLine(2, "?STRING1", L(4, 1), kWhite, Fit(3, 6)),
        PagePicture(3, "Plain.jpg"),
        NextButton(4, kBlue),
        PlayButton(5, kBlue, {17, 135, 89, 73}),
    }, 4, 5, "Cind4.mp3", "Page5"));

    pages.push_back(Page("Page5", PageWindow(kLabel + "028"), {
        Button6(),
        LyricLine(2, "?STRING1", L(5, 1), kBlue, Fit(12, 41)),
        LyricLine(3, "?STRING1:2", L(5, 2), kBlue, {39, 76, 278, 30}),
        PagePicture(4, "America.jpg"),
        NextButton(5, kBlue),
        PlayButton(6, kBlue, {32, 138, 79, 70}),
    }, 5, 6, "Cind5.mp3", "Page6"));

    pages.push_back(Page("Page6", PageWindow(kLabel + "045"), {
        Button6(),
        LyricLine(2, "?STRING1", L(6, 1), kWhite, Fit(4, 23)),
        LyricLine(3, "?STRING1:2", L(6, 2), kWhite, Fit(107, 78)),
        PagePicture(4, "Brotherd.jpg"),
        NextButton(5, kWhite),
        PlayButton(6, kWhite, {27, 138, 81, 70}),
    }, 5, 6, "Cind6.mp3", "Page7"));

    // Play comes before the picture here.
    pages.push_back(Page("Page7", PageWindow(kLabel + "046"), {
        Button6(),
        LyricLine(2, "?STRING1", L(7, 1), kWhite, Fit(3, 6)),
        PlayButton(3, kWhite, {16, 138, 81, 70}),
        PagePicture(4, "Sea.jpg"),
        NextButton(5, kWhite),
    }, 5, 3, "Cind7.mp3", "Page8"));

    // The closing page: the whole song's seven lines in white on dark blue, 20 units
    // apart, declared out of screen order.
    pages.push_back(Page("Page8", DarkBluePageWindow(kLabel + "047"), {
        Button6(),
        Text(2, "?STRING1", Song(1), Arial(20, kWhite), Fit(4, 0)),
        Text(3, "?STRING1:2", Song(2), Arial(20, kWhite), Fit(4, 20)),
        Text(4, "?STRING1:5", Song(5), Arial(20, kWhite), Fit(4, 80)),
        Text(5, "?STRING1:4", Song(4), Arial(20, kWhite), Fit(4, 60)),
        Text(6, "?STRING1:3", Song(3), Arial(20, kWhite), Fit(4, 40)),
        Text(7, "?STRING1:7", Song(7), Arial(20, kWhite), Fit(4, 120)),
        Text(8, "?STRING1:6", Song(6), Arial(20, kWhite), Fit(4, 100)),
        Button(9, "?NEXT", "The End", Arial(28, kWhite), {178, 149, 139, 47}),
        WithTip(Button(10, "?FEHIDDENLOAD", ">>", Arial(36, kWhite), {0, 132, 83, 71}), "Play"),
    }, 9, 10, "Cinsong.mp3", "Page1"));
    return pages;
}

// Sheet n carries pages 2n-1 (top) and 2n (bottom); a line that the sheet breaks as
// its page does carries the page line's text.
std::vector<SheetEntry> Sheets()
{
    std::vector<SheetEntry> sheets;
    sheets.push_back(TitleSheet(kLabel + "013", "AmericW.jpg"));

    sheets.push_back(Sheet("PrintBook1", kLabel + "003", BandAt(406, 250, 7833, 10500), {
        SheetPicture(2, "?IMAGE1", "Skies.jpg", {594, 229, 7000, 4521}),
        SheetLine(3, "?STRING3:2", L(1, 2), {3250, 2219, 4313, 1198}),
        SheetLine(4, "?STRING3", L(1, 1), {781, 1188, 6990, 885}),
        CutStrip(5, "?IMAGE3", {10, 5177, 7813, 250}),
        SheetPicture(6, "?IMAGE2", "Grain3.jpg", {594, 5740, 7146, 4490}),
        SheetLine(7, "?STRING1", L(2, 1), {719, 5896, 6719, 1198}),
    }, "PrintBook2"));

    // Here ?STRING3 is the second line on screen and ?STRING3:2 the first.
    sheets.push_back(Sheet("PrintBook2", kLabel + "005", BandAt(281, 10, 7958, 10740), {
        SheetPicture(2, "?IMAGE1", "Mountains.jpg", {729, 479, 7010, 4510}),
        SheetLine(3, "?STRING3", L(3, 2), {5031, 1208, 4417, 1135}),
        SheetLine(4, "?STRING3:2", L(3, 1), {854, 583, 6385, 1135}),
        CutStrip(5, "?IMAGE3", {21, 5396, 7938, 260}),
        SheetPicture(6, "?IMAGE2", "Plain.jpg", {719, 5990, 7146, 4500}),
        SheetLine(7, "?STRING2", L(4, 1), {938, 6406, 7052, 1135}),
    }, "PrintBook3"));

    // Field 6, a bottom line, is declared before the bottom picture it prints over.
    sheets.push_back(Sheet("PrintBook3", kLabel + "010", BandAt(281, 10, 7969, 10740), {
        SheetPicture(2, "?IMAGE1", "America.jpg", {729, 479, 7000, 4500}),
        SheetLine(3, "?STRING3", L(5, 1), {740, 490, 6917, 1219}),
        SheetLine(4, "?STRING3:2", L(5, 2), {3219, 1833, 4750, 1219}),
        CutStrip(5, "?IMAGE3", {10, 5417, 7948, 219}),
        SheetLine(6, "?STRING2:2", L(6, 2), {3313, 8125, 5302, 1354}),
        SheetPicture(7, "?IMAGE2", "Brotherd.jpg", {719, 5979, 7000, 4500}),
        SheetLine(8, "?STRING2", L(6, 1), {875, 6271, 6250, 1354}),
    }, "PrintBook4"));

    // The last sheet carries page 7 only. Its bottom half has no picture, and its
    // three white lines are the first book's (page 8 of book A), left over on white.
    sheets.push_back(Sheet("PrintBook4", kLabel + "011", BandDefaultY(281, 7958, 10729), {
        SheetPicture(2, "?IMAGE1", "Sea.jpg", {615, 500, 7156, 4500}),
        SheetLine(3, "?STRING3:2", S(4, "top", 1), {740, 1125, 7073, 1323}),
        SheetLine(4, "?STRING3:3", S(4, "top", 2), {3458, 2750, 5281, 1323}),
        CutStrip(5, "?IMAGE3", {10, 5427, 7938, 271}),
        SheetLine(6, "?STRING2", Lyric("Ardwen", 8, 1), {792, 6260, 6979, 1188}),
        SheetLine(7, "?STRING2:3", Lyric("Ardwen", 8, 3), {4906, 7667, 2844, 1188}),
        SheetLine(8, "?STRING2:2", Lyric("Ardwen", 8, 2), {1677, 6958, 6979, 1188}),
    }, ""));
    return sheets;
}

BookContent Build()
{
    BookContent book;
    book.program = "cindralbk";
    book.iniFile = "cindralbk.INI";
    book.frame = Frame(kLabel + "001", "AmericW.jpg", ToolbarSevenPages());
    book.toolbarStarts = StartsSevenPages();
    book.pages = Pages();
    book.sheets = Sheets();
    return book;
}

}  // namespace

const BookContent& BookC()
{
    static const BookContent content = Build();
    return content;
}

}  // namespace book
