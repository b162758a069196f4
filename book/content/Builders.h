#pragma once
// Small builders for the content tables, so that each book's file reads as a table:
// one line per control, in field order, with only what differs between controls.
// Everything that is the same in all four books (the frame's menus, the toolbars,
// the page window, the title sheet) is built here once.

#include "book/Content.h"

#include <string>
#include <utility>
#include <vector>

namespace book::content {

using platform::Colour;
using platform::ControlKind;
using platform::ControlSpec;
using platform::Font;
using platform::Placement;
using platform::Rect;
using platform::ReportControl;
using platform::ReportLayout;
using platform::StockIcon;
using platform::WindowKind;
using platform::WindowLayout;
using platform::kBlue;
using platform::kNoColour;
using platform::kRed;
using platform::kWhite;

constexpr bool kHidden = true;
constexpr Colour kDarkBlue = 0x00804000u;

// ---- small values ----------------------------------------------------------------

// Every lyric line, page button and toolbar text is Arial bold.
inline Font Arial(int size, Colour colour = kNoColour)
{
    return Font{"Arial", size, 700, colour};
}

inline Font FontOf(std::string face, int size, int weight, Colour colour = kNoColour)
{
    return Font{std::move(face), size, weight, colour};
}

// A control with no size of its own: it takes the size of its text.
inline Rect Fit(int x, int y)
{
    return Rect{x, y, 0, 0};
}

// Placeholder texts. The publisher's lyric lines are not ours to write; each
// placeholder says which page and line it stands for ("[p2 l1]": page 2, line 1),
// so a publisher can replace them one by one. In Arial 36 bold a line's box holds
// only a few letters, so the mark is kept that short; the book is the program's own.
inline std::string Lyric(const std::string& /*book*/, int page, int line)
{
    return Placeholder("p" + std::to_string(page) + " l" + std::to_string(line));
}

// A line of the closing page's full song text.
inline std::string SongLyric(const std::string& book, int line)
{
    return Placeholder(book + " song " + std::to_string(line));
}

// A line that a print sheet breaks differently from its page, so it is not one of
// the page's lines; numbered from the top of its half of the sheet.
inline std::string SheetLyric(const std::string& book, int sheet, const std::string& half, int line)
{
    (void)book;
    return Placeholder("s" + std::to_string(sheet) + " " + half + " " + std::to_string(line));
}

// ---- the frame -------------------------------------------------------------------

inline ControlSpec Menu(int field, std::string text, std::string useName, std::string message,
                        int stdAction = platform::stdaction::None)
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::Menu,
            .text = std::move(text),
            .placement = Placement::MenuBar,
            .stdAction = stdAction,
            .message = std::move(message)};
}

inline ControlSpec MenuItem(int parent, int field, std::string text, std::string useName,
                            std::string message, int stdAction)
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::MenuItem,
            .text = std::move(text),
            .placement = Placement::InMenu,
            .parent = parent,
            .stdAction = stdAction,
            .message = std::move(message)};
}

inline ControlSpec MenuSeparator(int parent, int field)
{
    return {.field = field, .kind = ControlKind::Separator, .placement = Placement::InMenu, .parent = parent};
}

// The Window and Help menus carry no field of their own in the layout; they get
// numbers below the toolbar's so that the frame's accepted hook never matches them.
constexpr int kWindowMenu = -101;
constexpr int kHelpMenu = -102;
constexpr int kFileSeparator = -103;

// The menu bar, the same in every book: standard actions only.
inline std::vector<ControlSpec> FrameMenuBar()
{
    namespace sa = platform::stdaction;
    return {
        Menu(-1, "&File", "?FILEMENU", ""),
        MenuItem(-1, -2, "P&rint Setup...", "?PRINTSETUP", "Setup Printer", sa::PrintSetup),
        MenuSeparator(-1, kFileSeparator),
        MenuItem(-1, -3, "E&xit", "?EXIT", "Exit this application", sa::Close),
        Menu(kWindowMenu, "&Window", "", "Create and Arrange windows", sa::WindowList),
        MenuItem(kWindowMenu, -4, "T&ile", "?TILE", "Make all open windows visible", sa::Tile),
        MenuItem(kWindowMenu, -5, "&Cascade", "?CASCADE", "Stack all open windows", sa::Cascade),
        MenuItem(kWindowMenu, -6, "&Arrange Icons", "?ARRANGE", "Align all window icons", sa::ArrangeIcons),
        Menu(kHelpMenu, "&Help", "", "Windows Help"),
        MenuItem(kHelpMenu, -7, "&Contents", "?HELPINDEX", "View the contents of the help file", sa::HelpContents),
        MenuItem(kHelpMenu, -8, "&Search for Help On...", "?HELPSEARCH", "Search for help on a subject", sa::HelpSearch),
        MenuItem(kHelpMenu, -9, "&How to Use Help", "?HELPONHELP", "How to use Windows Help", sa::HelpOnHelp),
    };
}

inline ControlSpec ToolButton(int field, std::string useName, std::string text, Font font, Rect rect)
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::Button,
            .text = std::move(text),
            .font = std::move(font),
            .rect = rect,
            .placement = Placement::Toolbar};
}

// A page button: its number, Arial 14 bold in the system's text colour.
inline ControlSpec PageTool(int field, std::string useName, std::string text, Rect rect)
{
    return ToolButton(field, std::move(useName), std::move(text), Arial(14), rect);
}

// The closing page's button shows the music note instead of a number.
inline ControlSpec NoteTool(int field, std::string useName, Rect rect)
{
    ControlSpec c = ToolButton(field, std::move(useName), "", Arial(14), rect);
    c.icon = "musicNote.ico";
    c.spokenName = "Song";
    return c;
}

// The print button: the runtime's stock print picture, no text and no font.
inline ControlSpec PrintTool(int field, std::string useName, Rect rect)
{
    ControlSpec c = ToolButton(field, std::move(useName), "", Font{}, rect);
    c.stockIcon = StockIcon::Print;
    return c;
}

inline ControlSpec ExitTool(int field, std::string useName, Rect rect)
{
    ControlSpec c = ToolButton(field, std::move(useName), "Exit", Arial(14, kRed), rect);
    c.stockIcon = StockIcon::Stop;
    c.stdAction = platform::stdaction::Close;
    return c;
}

// Toolbar of books A and B: two rows, pages 1 to 9, the closing page, print, Exit.
// Declared in this order (so the fields run -10 to -21), not in screen order.
inline std::vector<ControlSpec> ToolbarNinePages()
{
    return {
        PageTool(-10, "?CALF", "1", {0, 0, 51, 23}),
        PageTool(-11, "?COLT", "2", {51, 0, 51, 23}),
        PageTool(-12, "?PIGLET", "3", {102, 0, 51, 23}),
        PageTool(-13, "?CHICK", "4", {153, 0, 51, 23}),
        PrintTool(-14, "?BUTTON11", {255, 0, 62, 23}),
        PageTool(-15, "?LAMB", "5", {204, 0, 51, 23}),
        PageTool(-16, "?KITTEN", "6", {0, 23, 51, 23}),
        NoteTool(-17, "?GOSLING", {204, 23, 51, 23}),
        PageTool(-18, "?PUPPY", "8", {102, 23, 51, 23}),
        PageTool(-19, "?KID", "9", {153, 23, 51, 23}),
        ExitTool(-20, "?BUTTON10", {255, 23, 62, 23}),
        PageTool(-21, "?DUCKLING", "7", {51, 23, 51, 23}),
    };
}

// What the frame starts from each toolbar field, in the order it compares them.
inline std::vector<std::pair<int, std::string>> StartsNinePages()
{
    return {
        {-10, "Page1"}, {-11, "Page2"}, {-12, "Page3"}, {-13, "Page4"},
        {-14, "TitlePage"}, {-15, "Page5"}, {-16, "Page6"}, {-17, "Song"},
        {-18, "Page8"}, {-19, "Page9"}, {-21, "Page7"},
    };
}

// Toolbar of books C and D: pages 1 to 7, the closing page (their "Page8"), print, Exit.
inline std::vector<ControlSpec> ToolbarSevenPages()
{
    return {
        PageTool(-10, "?CALF", "1", {1, 0, 65, 23}),
        PageTool(-11, "?COLT", "2", {66, 0, 63, 23}),
        PageTool(-12, "?PIGLET", "3", {129, 0, 63, 23}),
        PageTool(-13, "?CHICK", "4", {192, 0, 63, 23}),
        PrintTool(-14, "?BUTTON11", {255, 0, 62, 23}),
        PageTool(-15, "?LAMB", "5", {1, 23, 65, 23}),
        PageTool(-16, "?KITTEN", "6", {66, 23, 63, 23}),
        NoteTool(-17, "?PUPPY", {192, 23, 63, 23}),
        ExitTool(-18, "?BUTTON10", {255, 23, 62, 23}),
        PageTool(-19, "?DUCKLING", "7", {129, 23, 63, 23}),
    };
}

inline std::vector<std::pair<int, std::string>> StartsSevenPages()
{
    return {
        {-10, "Page1"}, {-11, "Page2"}, {-12, "Page3"}, {-13, "Page4"},
        {-14, "TitlePage"}, {-15, "Page5"}, {-16, "Page6"}, {-17, "Page8"},
        {-19, "Page7"},
    };
}

// The application frame: menus first, then the toolbar buttons.
inline WindowLayout Frame(std::string label, std::string wallpaper, std::vector<ControlSpec> toolbar)
{
    WindowLayout w;
    w.label = std::move(label);
    w.structure = "P1$APPFRAME";
    w.kind = WindowKind::AppFrame;
    w.caption = "Quillery";
    w.icon = "music.ico";
    w.wallpaper = std::move(wallpaper);
    w.rect = {-1, -1, 316, 216};
    w.toolbarHeight = 47;
    w.statusBar = true;
    w.mainWindow = true;
    w.controls = FrameMenuBar();
    for (ControlSpec& c : toolbar) {
        w.controls.push_back(std::move(c));
    }
    return w;
}

// ---- page windows ----------------------------------------------------------------

// Every page window, lyric or closing: same caption, icon, size; default position.
inline WindowLayout PageWindow(std::string label)
{
    WindowLayout w;
    w.label = std::move(label);
    w.structure = "P1$WINDOW";
    w.kind = WindowKind::MdiChild;
    w.caption = "Tamberlyn";
    w.icon = "AMericaShapeOutline.ico";
    w.rect = {-1, -1, 317, 208};
    return w;
}

// The closing page of books B, C and D: no picture, white text on dark blue.
inline WindowLayout DarkBluePageWindow(std::string label)
{
    WindowLayout w = PageWindow(std::move(label));
    w.background = kDarkBlue;
    w.selectedText = kWhite;
    w.selectedBackground = kDarkBlue;
    w.font = FontOf("", 0, 0, kWhite);  // a colour only: lines without one show white
    return w;
}

inline ControlSpec Button(int field, std::string useName, std::string text, Font font, Rect rect)
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::Button,
            .text = std::move(text),
            .font = std::move(font),
            .rect = rect};
}

inline ControlSpec WithIcon(ControlSpec c, std::string icon)
{
    c.icon = std::move(icon);
    return c;
}

inline ControlSpec WithTip(ControlSpec c, std::string tip)
{
    c.tip = std::move(tip);
    return c;
}

inline ControlSpec Hidden(ControlSpec c)
{
    c.hidden = true;
    return c;
}

// Field 1 of every page: a tiny hidden button in the top right corner, never shown.
inline ControlSpec Button6(int field = 1)
{
    return Hidden(Button(field, "?BUTTON6", "", Font{}, {312, 2, 5, 5}));
}

inline ControlSpec Text(int field, std::string useName, std::string text, Font font, Rect rect)
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::String,
            .text = std::move(text),
            .font = std::move(font),
            .rect = rect};
}

// A lyric line of a lyric page: Arial 36 bold in the line's colour.
inline ControlSpec LyricLine(int field, std::string useName, std::string text, Colour colour, Rect rect)
{
    return Text(field, std::move(useName), std::move(text), Arial(36, colour), rect);
}

// The page's picture fills the window, under the lines and buttons.
inline ControlSpec PagePicture(int field, std::string picture)
{
    return {.field = field,
            .useName = "?IMAGE1",
            .kind = ControlKind::Picture,
            .rect = {1, 1, 316, 208},
            .picture = std::move(picture)};
}

inline ControlSpec NextButton(int field, Colour colour, std::string text = "Next",
                              Rect rect = {178, 149, 139, 47})
{
    return Button(field, "?NEXT", std::move(text), Arial(28, colour), rect);
}

inline ControlSpec PlayButton(int field, Colour colour, Rect rect, bool hidden = false)
{
    ControlSpec c = WithTip(Button(field, "?FEHIDDENLOAD", ">>", Arial(36, colour), rect), "Play");
    c.hidden = hidden;
    return c;
}

// The closing page's buttons in books A and B (the same texts, fonts, places, icons
// and tips in both): "The End", the whole-song play, and the hidden "Play Sound".
inline ControlSpec TheEndButton(int field)
{
    return Button(field, "?NEXT", "The End", Arial(28), {166, 159, 135, 41});
}

inline ControlSpec SongPlayButton(int field)
{
    return WithTip(WithIcon(Button(field, "?FEHIDDENLOAD", ">>", Arial(36), {27, 155, 105, 47}), "musicNote.ico"), "Play");
}

inline ControlSpec PlaySoundButton(int field)
{
    ControlSpec c = Button(field, "?FEHIDDENLOAD:4", "", FontOf("MS Sans Serif", 8, 400), {223, 0, 78, 65});
    return Hidden(WithTip(WithIcon(c, "speaker.ico"), "Play Sound"));
}

inline PageEntry Page(std::string procedure, WindowLayout window, std::vector<ControlSpec> controls,
                      int nextField, int playField, std::string song, std::string next)
{
    PageEntry p;
    p.procedure = std::move(procedure);
    p.layout = std::move(window);
    p.layout.controls = std::move(controls);
    p.nextField = nextField;
    p.playField = playField;
    p.song = std::move(song);
    p.next = std::move(next);
    return p;
}

// ---- print sheets ----------------------------------------------------------------

// The detail band's rectangle; some sheets leave its y at the default.
struct Band {
    Rect rect;
    bool yDefault = false;
};

inline Band BandAt(int x, int y, int w, int h)
{
    return Band{Rect{x, y, w, h}, false};
}

inline Band BandDefaultY(int x, int w, int h)
{
    return Band{Rect{x, 0, w, h}, true};
}

inline ReportControl SheetPicture(int field, std::string useName, std::string picture, Rect rect)
{
    ReportControl c;
    c.field = field;
    c.useName = std::move(useName);
    c.kind = ControlKind::Picture;
    c.picture = std::move(picture);
    c.rect = rect;
    return c;
}

// The strip with the scissors between the two halves of a sheet.
inline ReportControl CutStrip(int field, std::string useName, Rect rect)
{
    return SheetPicture(field, std::move(useName), "BigCut.JPG", rect);
}

inline ReportControl SheetText(int field, std::string useName, std::string text, Font font, Rect rect)
{
    ReportControl c;
    c.field = field;
    c.useName = std::move(useName);
    c.kind = ControlKind::String;
    c.text = std::move(text);
    c.font = std::move(font);
    c.rect = rect;
    return c;
}

// A lyric line on a sheet: Arial 36 bold, white unless the sheet gives a colour.
inline ReportControl SheetLine(int field, std::string useName, std::string text, Rect rect,
                               Colour colour = kWhite)
{
    return SheetText(field, std::move(useName), std::move(text), Arial(36, colour), rect);
}

inline SheetEntry Sheet(std::string procedure, std::string label, Band band,
                        std::vector<ReportControl> controls, std::string next)
{
    SheetEntry s;
    s.procedure = std::move(procedure);
    s.report.label = std::move(label);
    s.report.band = band.rect;
    s.report.bandYDefault = band.yDefault;
    s.report.controls = std::move(controls);
    s.next = std::move(next);
    return s;
}

// The title sheet, the same in every book but for its title picture (the frame's
// wallpaper). The two animal names print white, so they show only over a picture.
inline SheetEntry TitleSheet(std::string label, std::string titlePicture)
{
    return Sheet("TitlePage", std::move(label), BandAt(156, 10, 8083, 10750), {
        SheetPicture(2, "?IMAGE3", "BigAppl.GIF", {104, 2490, 7885, 1000}),
        CutStrip(3, "?IMAGE4", {21, 5406, 8073, 250}),
        SheetPicture(4, "?IMAGE2", std::move(titlePicture), {729, 5990, 7104, 4521}),
        SheetText(5, "?STRING3", "A  Calf.", Arial(26, kWhite), Fit(490, 531)),
        SheetText(6, "?STRING1", "A  Colt.", Arial(26, kWhite), {458, 5490, 1510, 375}),
    }, "PrintBook1");
}

}  // namespace book::content
