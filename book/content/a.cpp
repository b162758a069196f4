// Book A ("ardwenbk"): nine lyric pages, the closing page "Song", the title sheet and
// five book sheets. Controls are listed in field order; the line texts are
// placeholders until the publisher's lyrics are put in.

#include "book/content/Builders.h"

namespace book {
namespace {

using namespace content;

// Prefix of every layout label in this book; each window and sheet appends its own suffix, for
// example kLabel + "001" for the frame.
const std::string kLabel = "ardwenbk$ARDWN";

// L(page, line): the text of a lyric page's line; S(sheet, half, line): a sheet line
// that is not one of its page's lines.
std::string L(int page, int line)
{
    // The book name is passed, but Lyric ignores it, so L(2, 3) hands "p2 l3" to Placeholder
    // whatever the book.
    return Lyric("Ardwen", page, line);
}

std::string S(int sheet, const std::string& half, int line)
{
    // SheetLyric also drops the book name; S(2, "bottom", 1) builds its text from "s2 bottom 1".
    return SheetLyric("Ardwen", sheet, half, line);
}

std::vector<PageEntry> Pages()
{
    // Each entry names the page its Next starts, so the pages chain from Page1 through Page9 to
    // Song and back to Page1.
    std::vector<PageEntry> pages;
    // The two numbers passed after the controls must match the Next and Play buttons' own fields;
    // here Next is field 5 and Play is field 6.
    pages.push_back(Page("Page1", PageWindow(kLabel + "016"), {
        Button6(),
        LyricLine(2, "?STRING1", L(1, 1), kWhite, Fit(3, 12)),
        LyricLine(3, "?STRING1:2", L(1, 2), kWhite, {28, 57, 289, 30}),
        PagePicture(4, "DawnsLig.jpg"),
        NextButton(5, kWhite),
        PlayButton(6, kWhite, {25, 141, 90, 60}),
    }, 5, 6, "Ardw1.mp3", "Page2"));

    // With three lines, the picture, Next and Play move down to fields 5, 6 and 7, so the entry
    // passes 6 and 7.
    pages.push_back(Page("Page2", PageWindow(kLabel + "017"), {
        Button6(),
        LyricLine(2, "?STRING1", L(2, 1), kRed, Fit(3, 12)),
        LyricLine(3, "?STRING1:2", L(2, 2), kRed, {48, 54, 198, 30}),
        LyricLine(4, "?STRING1:3", L(2, 3), kRed, {147, 100, 168, 30}),
        PagePicture(5, "TwilightBlue.jpg"),
        NextButton(6, kWhite),
        PlayButton(7, kWhite, {23, 134, 85, 68}),
    }, 6, 7, "Ardw2.mp3", "Page3"));

    pages.push_back(Page("Page3", PageWindow(kLabel + "018"), {
        Button6(),
        LyricLine(2, "?STRING1", L(3, 1), kWhite, Fit(3, 12)),
        LyricLine(3, "?STRING1:2", L(3, 2), kWhite, {115, 46, 198, 30}),
        LyricLine(4, "?STRING1:3", L(3, 3), kWhite, {3, 113, 312, 30}),
        PagePicture(5, "Flag1.JPG"),
        NextButton(6, kBlue),
        PlayButton(7, kBlue, {19, 136, 84, 72}),
    }, 6, 7, "Ardw3.mp3", "Page4"));

    pages.push_back(Page("Page4", PageWindow(kLabel + "027"), {
        Button6(),
        LyricLine(2, "?STRING1", L(4, 1), kWhite, Fit(3, 6)),
        LyricLine(3, "?STRING1:2", L(4, 2), kWhite, {104, 34, 198, 30}),
        LyricLine(4, "?STRING1:4", L(4, 4), kWhite, {181, 123, 135, 30}),
        LyricLine(5, "?STRING1:3", L(4, 3), kWhite, {43, 97, 274, 30}),
        PagePicture(6, "Rampart.jpg"),
        NextButton(7, kBlue),
        PlayButton(8, kBlue, {17, 135, 89, 73}),
    }, 7, 8, "Ardw4.mp3", "Page5"));

    pages.push_back(Page("Page5", PageWindow(kLabel + "028"), {
        Button6(),
        LyricLine(2, "?STRING1", L(5, 1), kWhite, Fit(3, 6)),
        LyricLine(3, "?STRING1:2", L(5, 2), kWhite, {143, 40, 174, 30}),
        PagePicture(4, "RocketRd.jpg"),
        NextButton(5, kBlue),
        PlayButton(6, kBlue, {32, 138, 79, 70}),
    }, 5, 6, "Ardw5.mp3", "Page6"));

    // With a single line, Next and Play are fields 4 and 5.
    pages.push_back(Page("Page6", PageWindow(kLabel + "045"), {
        Button6(),
        LyricLine(2, "?STRING1", L(6, 1), kWhite, Fit(3, 6)),
        PagePicture(3, "Burst.JPG"),
        NextButton(4, kWhite),
        PlayButton(5, kWhite, {27, 138, 81, 70}),
    }, 4, 5, "Ardw6.mp3", "Page7"));

    // Play comes before the picture here, and the third line on screen was
    // declared last, after Next.
    pages.push_back(Page("Page7", PageWindow(kLabel + "046"), {
        Button6(),
        LyricLine(2, "?STRING1", L(7, 1), kWhite, Fit(3, 6)),
        LyricLine(3, "?STRING1:2", L(7, 2), kWhite, Fit(192, 37)),
        LyricLine(4, "?STRING1:4", L(7, 4), kWhite, Fit(113, 118)),
        PlayButton(5, kWhite, {16, 138, 81, 70}),
        PagePicture(6, "FlagFirW.jpg"),
        NextButton(7, kWhite),
        LyricLine(8, "?STRING1:3", L(7, 3), kWhite, Fit(43, 86)),
    }, 7, 5, "Ardw7.mp3", "Page8"));

    pages.push_back(Page("Page8", PageWindow(kLabel + "047"), {
        Button6(),
        LyricLine(2, "?STRING1", L(8, 1), kWhite, Fit(3, 6)),
        LyricLine(3, "?STRING1:2", L(8, 2), kWhite, Fit(28, 41)),
        LyricLine(4, "?STRING1:3", L(8, 3), kWhite, Fit(203, 72)),
        PagePicture(5, "ArdwenBk.JPG"),
        NextButton(6, kWhite),
        PlayButton(7, kWhite, {1, 137, 83, 71}),
    }, 6, 7, "Ardw8.mp3", "Page9"));

    // The last lyric page plays its fragment on opening, but its Play is hidden.
    pages.push_back(Page("Page9", PageWindow(kLabel + "050"), {
        Button6(),
        LyricLine(2, "?STRING1", L(9, 1), kWhite, Fit(2, 2)),
        LyricLine(3, "?STRING1:2", L(9, 2), kWhite, Fit(44, 56)),
        LyricLine(4, "?STRING1:3", L(9, 3), kWhite, Fit(160, 81)),
        PagePicture(5, "AMKids.jpg"),
        NextButton(6, kWhite),
        PlayButton(7, kWhite, {20, 140, 96, 68}, kHidden),
    }, 6, 7, "Ardw9.mp3", "Song"));

    // The closing page: a wallpaper and no lines; plays the whole song.
    WindowLayout song = PageWindow(kLabel + "051");
    // Set after PageWindow, so the closing page differs from a lyric page only in its wallpaper
    // and white background.
    song.wallpaper = "ArdwSong.JPG";
    song.background = kWhite;
    // Next is "The End" at field 2 and leads back to Page1; Play at field 3 plays ardwSong.mp3.
    PageEntry closing = Page("Song", song, {
        Button6(),
        TheEndButton(2),
        SongPlayButton(3),
        PlaySoundButton(4),
    }, 2, 3, "ardwSong.mp3", "Page1");
    // The hidden Play Sound button is field 4; soundField and sound pair it with Kitten.mp3, apart
    // from the fields that Page takes.
    closing.soundField = 4;
    closing.sound = "Kitten.mp3";
    pages.push_back(std::move(closing));
    return pages;
}

// Sheet n carries pages 2n-1 (top) and 2n (bottom); a line that the sheet breaks as
// its page does carries the page line's text.
std::vector<SheetEntry> Sheets()
{
    // The title sheet comes first; each sheet's last argument names the sheet that its report's
    // Teardown runs next, and an empty name ends the chain.
    std::vector<SheetEntry> sheets;
    // TitleSheet always names PrintBook1 as its next sheet, so the chain runs TitlePage, then
    // PrintBook1 to PrintBook5.
    sheets.push_back(TitleSheet(kLabel + "013", "Flag3.JPG"));

    // Page 1 is on the top half and page 2 on the bottom half; each line uses L, so it prints its
    // page's text. Sheet rectangles are on a far larger scale than the page windows' rectangles.
    sheets.push_back(Sheet("PrintBook1", kLabel + "003", BandAt(406, 250, 7833, 10500), {
        SheetPicture(2, "?IMAGE1", "DawnsLig.jpg", {594, 229, 7000, 4521}),
        SheetLine(3, "?STRING3:2", L(1, 2), {1219, 1219, 6990, 1198}),
        SheetLine(4, "?STRING3", L(1, 1), {625, 250, 6990, 1198}),
        CutStrip(5, "?IMAGE3", {10, 5177, 7813, 250}),
        SheetPicture(6, "?IMAGE2", "TwilightBlue.jpg", {594, 5740, 7146, 4490}),
        SheetLine(7, "?STRING1", L(2, 1), {604, 5792, 6719, 1198}),
        SheetLine(8, "?STRING1:2", L(2, 2), {2719, 6427, 4146, 1198}),
        SheetLine(9, "?STRING1:3", L(2, 3), {4167, 7156, 4281, 1198}),
    }, "PrintBook2"));

    // The top half reuses page 3's lines; the bottom half uses S lines for page 4, with its third
    // line declared before its second.
    sheets.push_back(Sheet("PrintBook2", kLabel + "005", BandAt(281, 10, 7958, 10740), {
        SheetPicture(2, "?IMAGE1", "Flag1.JPG", {729, 479, 7010, 4510}),
        SheetLine(3, "?STRING3", L(3, 1), {823, 604, 6948, 1135}),
        SheetLine(4, "?STRING3:2", L(3, 2), {3646, 1375, 4031, 1135}),
        SheetLine(5, "?STRING3:3", L(3, 3), {823, 2417, 6729, 1135}),
        CutStrip(6, "?IMAGE3", {21, 5396, 7938, 260}),
        SheetPicture(7, "?IMAGE2", "Rampart.jpg", {719, 5990, 7146, 4500}),
        SheetLine(8, "?STRING2", S(2, "bottom", 1), {750, 7010, 7052, 1135}),
        SheetLine(9, "?STRING2:4", S(2, "bottom", 3), {792, 9042, 7063, 1135}),
        SheetLine(10, "?STRING2:3", S(2, "bottom", 2), {5083, 7750, 2958, 1135}),
    }, "PrintBook3"));

    // Page 5's line is broken differently for the top half; page 6's single line is reused
    // unchanged.
    sheets.push_back(Sheet("PrintBook3", kLabel + "010", BandAt(281, 10, 7969, 10740), {
        SheetPicture(2, "?IMAGE1", "RocketRd.jpg", {729, 479, 7000, 4500}),
        SheetLine(3, "?STRING3", S(3, "top", 1), {781, 573, 6594, 1219}),
        CutStrip(4, "?IMAGE3", {10, 5417, 7948, 219}),
        SheetPicture(5, "?IMAGE2", "Burst.JPG", {719, 5979, 7000, 4500}),
        SheetLine(6, "?STRING2", L(6, 1), {740, 5990, 6250, 1354}),
    }, "PrintBook4"));

    sheets.push_back(Sheet("PrintBook4", kLabel + "011", BandDefaultY(281, 7958, 10729), {
        SheetPicture(2, "?IMAGE1", "FlagFirW.jpg", {615, 500, 7156, 4500}),
        SheetLine(3, "?STRING3:2", S(4, "top", 1), {656, 563, 7073, 1323}),
        SheetLine(4, "?STRING3:3", S(4, "top", 2), {656, 3948, 7073, 1323}),
        CutStrip(5, "?IMAGE3", {10, 5427, 7938, 271}),
        SheetPicture(6, "?IMAGE2", "ArdwenBk.JPG", {688, 6177, 7000, 4490}),
        SheetLine(7, "?STRING2", L(8, 1), {792, 6260, 6979, 1188}),
        SheetLine(8, "?STRING2:3", L(8, 3), {4906, 7667, 2844, 1188}),
        SheetLine(9, "?STRING2:2", L(8, 2), {1677, 6958, 6979, 1188}),
    }, "PrintBook5"));

    // The last sheet: page 9 on top, a picture of no page below.
    sheets.push_back(Sheet("PrintBook5", kLabel + "012", BandDefaultY(271, 7969, 10750), {
        SheetPicture(2, "?IMAGE1", "AMKids.jpg", {719, 479, 7000, 4500}),
        SheetLine(3, "?STRING3", S(5, "top", 1), {802, 521, 6958, 1167}),
        SheetLine(4, "?STRING3:2", S(5, "top", 2), {802, 4115, 6958, 1167}),
        CutStrip(5, "?IMAGE3", {0, 5438, 7948, 198}),
        SheetPicture(6, "?IMAGE2", "Flag.jpg", {719, 5990, 7000, 4500}),
    }, ""));
    return sheets;
}

// The frame uses the nine-page toolbar and its start table, whose fields must match one another.
BookContent Build()
{
    BookContent book;
    book.program = "ardwenbk";
    book.iniFile = "ardwenbk.INI";
    // The frame's wallpaper is Flag3.JPG, the same picture the title sheet is given.
    book.frame = Frame(kLabel + "001", "Flag3.JPG", ToolbarNinePages());
    book.toolbarStarts = StartsNinePages();
    book.pages = Pages();
    book.sheets = Sheets();
    return book;
}

}  // namespace

const BookContent& BookA()
{
    // A function-local static, so Build runs once, on the first call, and every caller gets the
    // same content; references to its pages and sheets stay valid until the program ends.
    static const BookContent content = Build();
    return content;
}

}  // namespace book
