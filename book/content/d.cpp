// Book D ("dovecrestbk"): seven lyric pages, the closing page "Page8" with the whole
// song's text, the title sheet and four book sheets. Controls are listed in field
// order; the line texts are placeholders until the publisher's lyrics are put in.

#include "book/content/Builders.h"

namespace book {
namespace {

using namespace content;

const std::string kLabel = "dovecrestbk$DOVCR";

// L(page, line): the text of a lyric page's line; Song(line): a line of the closing page.
std::string L(int page, int line)
{
    return Lyric("Dovecrest", page, line);
}

std::string Song(int line)
{
    return SongLyric("Dovecrest", line);
}

std::vector<PageEntry> Pages()
{
    std::vector<PageEntry> pages;
    pages.push_back(Page("Page1", PageWindow(kLabel + "016"), {
        Button6(),
        LyricLine(2, "?STRING1", L(1, 1), kWhite, Fit(52, 92)),
        PagePicture(3, "country.jpg"),
        NextButton(4, kWhite),
        PlayButton(5, kWhite, {14, 140, 90, 60}),
    }, 4, 5, "Dove1.mp3", "Page2"));

    pages.push_back(Page("Page2", PageWindow(kLabel + "017"), {
        Button6(),
        LyricLine(2, "?STRING1", L(2, 1), kWhite, Fit(19, 52)),
        PagePicture(3, "Statue.jpg"),
        NextButton(4, kWhite),
        PlayButton(5, kWhite, {23, 134, 85, 68}),
    }, 4, 5, "Dove2.mp3", "Page3"));

    pages.push_back(Page("Page3", PageWindow(kLabel + "018"), {
        Button6(),
        LyricLine(2, "?STRING1", L(3, 1), kRed, Fit(15, 7)),
        PagePicture(3, "CapHill.jpg"),
        NextButton(4, kBlue),
        PlayButton(5, kBlue, {19, 136, 84, 72}),
    }, 4, 5, "Dove3.mp3", "Page4"));

    pages.push_back(Page("Page4", PageWindow(kLabel + "027"), {
        Button6(),
        LyricLine(2, "?STRING1", L(4, 1), kWhite, Fit(7, 12)),
        LyricLine(3, "?STRING1:2", L(4, 2), kWhite, Fit(157, 52)),
        PagePicture(4, "Cemetary.jpg"),
        NextButton(5, kRed),
        PlayButton(6, kRed, {23, 133, 89, 73}),
    }, 5, 6, "Dove4.mp3", "Page5"));

    pages.push_back(Page("Page5", PageWindow(kLabel + "028"), {
        Button6(),
        LyricLine(2, "?STRING1", L(5, 1), kWhite, Fit(3, 11)),
        PagePicture(3, "Sailboat.jpg"),
        NextButton(4, kWhite),
        PlayButton(5, kWhite, {32, 138, 79, 70}),
    }, 4, 5, "Dove5.mp3", "Page6"));

    pages.push_back(Page("Page6", PageWindow(kLabel + "045"), {
        Button6(),
        LyricLine(2, "?STRING1", L(6, 1), kWhite, Fit(4, 23)),
        PagePicture(3, "Mountain.jpg"),
        NextButton(4, kWhite),
        PlayButton(5, kWhite, {27, 138, 81, 70}),
    }, 4, 5, "Dove6.mp3", "Page7"));

    // Play comes before the picture here.
    pages.push_back(Page("Page7", PageWindow(kLabel + "046"), {
        Button6(),
        LyricLine(2, "?STRING1", L(7, 1), kBlue, Fit(26, 51)),
        PlayButton(3, kWhite, {16, 138, 81, 70}),
        PagePicture(4, "Liberty.jpg"),
        NextButton(5, kWhite),
    }, 5, 3, "Dove7.mp3", "Page8"));

    // The closing page: the whole song's seven lines in white on dark blue, 20 units
    // apart, declared out of screen order (as in book C); the buttons take the
    // system's text colour.
    pages.push_back(Page("Page8", DarkBluePageWindow(kLabel + "047"), {
        Button6(),
        Text(2, "?STRING1", Song(1), Arial(26, kWhite), Fit(4, 0)),
        Text(3, "?STRING1:2", Song(2), Arial(26, kWhite), Fit(4, 20)),
        Text(4, "?STRING1:5", Song(5), Arial(26, kWhite), Fit(4, 80)),
        Text(5, "?STRING1:4", Song(4), Arial(26, kWhite), Fit(4, 60)),
        Text(6, "?STRING1:3", Song(3), Arial(26, kWhite), Fit(4, 40)),
        Text(7, "?STRING1:7", Song(7), Arial(26, kWhite), Fit(4, 120)),
        Text(8, "?STRING1:6", Song(6), Arial(26, kWhite), Fit(4, 100)),
        Button(9, "?NEXT", "The End", Arial(28), {174, 138, 139, 47}),
        WithTip(WithIcon(Button(10, "?FEHIDDENLOAD", ">>", Arial(36), {13, 124, 110, 71}), "musicNote.ico"), "Play"),
    }, 9, 10, "Doveson.mp3", "Page1"));
    return pages;
}

// Sheet n carries pages 2n-1 (top) and 2n (bottom). Every line here is broken as on
// its page, so it carries the page line's text.
std::vector<SheetEntry> Sheets()
{
    std::vector<SheetEntry> sheets;
    sheets.push_back(TitleSheet(kLabel + "013", "countryW.jpg"));

    sheets.push_back(Sheet("PrintBook1", kLabel + "003", BandAt(406, 250, 7833, 10500), {
        SheetPicture(2, "?IMAGE1", "country.jpg", {594, 229, 7000, 4521}),
        SheetLine(3, "?STRING3", L(1, 1), {802, 1479, 6990, 885}),
        CutStrip(4, "?IMAGE3", {10, 5177, 7813, 250}),
        SheetPicture(5, "?IMAGE2", "Statue.jpg", {594, 5740, 7146, 4490}),
        SheetLine(6, "?STRING1", L(2, 1), {760, 6750, 6719, 1198}),
    }, "PrintBook2"));

    sheets.push_back(Sheet("PrintBook2", kLabel + "005", BandAt(281, 10, 7958, 10740), {
        SheetPicture(2, "?IMAGE1", "CapHill.jpg", {729, 479, 7010, 4510}),
        SheetLine(3, "?STRING3:2", L(3, 1), {854, 583, 6385, 1135}, kRed),
        CutStrip(4, "?IMAGE3", {21, 5396, 7938, 260}),
        SheetPicture(5, "?IMAGE2", "Cemetary.jpg", {719, 5990, 7146, 4500}),
        SheetLine(6, "?STRING2", L(4, 1), {1010, 6531, 7052, 1135}),
        SheetLine(7, "?STRING2:2", L(4, 2), {4417, 7438, 6135, 1135}),
    }, "PrintBook3"));

    sheets.push_back(Sheet("PrintBook3", kLabel + "010", BandAt(281, 10, 7969, 10740), {
        SheetPicture(2, "?IMAGE1", "Sailboat.jpg", {729, 479, 7000, 4500}),
        SheetLine(3, "?STRING3", L(5, 1), {823, 510, 6917, 1219}, kRed),
        CutStrip(4, "?IMAGE3", {10, 5417, 7948, 219}),
        SheetPicture(5, "?IMAGE2", "Mountain.jpg", {719, 5979, 7000, 4500}),
        SheetLine(6, "?STRING2", L(6, 1), {875, 6271, 6250, 1354}),
    }, "PrintBook4"));

    // The last sheet carries page 7 only. Its bottom half has no picture, and its
    // three white lines are the first book's (page 8 of book A), left over on white.
    sheets.push_back(Sheet("PrintBook4", kLabel + "011", BandDefaultY(281, 7958, 10729), {
        SheetPicture(2, "?IMAGE1", "Liberty.jpg", {615, 500, 7156, 4500}),
        SheetLine(3, "?STRING3:2", L(7, 1), {1042, 1542, 7073, 1323}, kBlue),
        CutStrip(4, "?IMAGE3", {10, 5427, 7938, 271}),
        SheetLine(5, "?STRING2", Lyric("Ardwen", 8, 1), {792, 6260, 6979, 1188}),
        SheetLine(6, "?STRING2:3", Lyric("Ardwen", 8, 3), {4906, 7667, 2844, 1188}),
        SheetLine(7, "?STRING2:2", Lyric("Ardwen", 8, 2), {1677, 6958, 6979, 1188}),
    }, ""));
    return sheets;
}

BookContent Build()
{
    BookContent book;
    book.program = "dovecrestbk";
    book.iniFile = "dovecrestbk.INI";
    book.frame = Frame(kLabel + "001", "countryW.jpg", ToolbarSevenPages());
    book.toolbarStarts = StartsSevenPages();
    book.pages = Pages();
    book.sheets = Sheets();
    return book;
}

}  // namespace

const BookContent& BookD()
{
    static const BookContent content = Build();
    return content;
}

}  // namespace book
