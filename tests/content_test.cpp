// Structural checks of the four books' content tables: the rules every table must
// keep (field numbering, button fields, chains, labels, built-in pictures), so that
// a slip in transcribing a table shows up here, plus a few distinctive values.

#include "book/Content.h"
#include "support/BookPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using book::BookContent;
using book::PageEntry;
using book::SheetEntry;
using testsupport::NamedPictures;
using platform::ControlKind;
using platform::ControlSpec;
using platform::Placement;

// Describes one book for the parameterised tests. The book has `lyricPages` lyric pages plus one
// closing page, so `pages.size()` must be `lyricPages + 1`. It has `bookSheets` print sheets plus
// the title sheet, so `sheets.size()` must be `bookSheets + 1`.
struct BookCase {
    const char* name;
    const BookContent& (*content)();
    const char* pictureList;   // book/content/<x>.pictures
    const char* labelPrefix;   // program file name, "$", module prefix
    std::size_t lyricPages;
    const char* closing;       // the closing page's procedure
    std::size_t bookSheets;    // PrintBook1 .. PrintBookN
};

// Found by argument-dependent lookup in this namespace, so gtest prints a failing parameter as
// "book A" rather than as a dump of the struct's bytes.
void PrintTo(const BookCase& c, std::ostream* os)
{
    *os << "book " << c.name;
}

// For example, book A has nine lyric pages, Page1 to Page9, then the closing page "Song", giving
// 10 page entries. It has TitlePage plus PrintBook1 to PrintBook5, giving 6 sheet entries.
const BookCase kBooks[] = {
    {"A", &book::BookA, "a.pictures", "ardwenbk$ARDWN", 9, "Song", 5},
    {"B", &book::BookB, "b.pictures", "Bellmoorbk$BELMR", 8, "Song", 4},
    {"C", &book::BookC, "c.pictures", "cindralbk$CINDR", 7, "Page8", 4},
    {"D", &book::BookD, "d.pictures", "dovecrestbk$DOVCR", 7, "Page8", 4},
};

// An environment variable of this name overrides the directory compiled into the test under the
// same macro name.
std::filesystem::path SourceDir()
{
    if (const char* dir = std::getenv("QUILLERY_SOURCE_DIR")) {
        return dir;
    }
    // Not from __FILE__: a compiler cache may make it relative to the build folder.
    return QUILLERY_SOURCE_DIR;
}

// Returns the names in a picture list file, one per line. Blank, tab and carriage-return
// characters are trimmed from both ends, and empty lines and lines whose first non-blank character
// is '#' are skipped. If the file cannot be opened, a failure is recorded and an empty set comes
// back, so every named picture is then reported as missing.
std::set<std::string> ReadPictureList(const std::string& fileName)
{
    std::ifstream in(SourceDir() / "book" / "content" / fileName);
    EXPECT_TRUE(in.good()) << "cannot read " << fileName;
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        // Trim example: for "  Kit.JPG \r", first is 2 and last is 8, so substr(2, 7) gives
        // "Kit.JPG". A name listed twice is flagged, and the set keeps only one copy.
        EXPECT_TRUE(names.insert(line.substr(first, last - first + 1)).second) << "listed twice: " << line;
    }
    return names;
}

// Linear search by procedure name. It returns nullptr when the book has no such page, so callers
// can ASSERT on it.
const PageEntry* FindPage(const BookContent& b, const std::string& procedure)
{
    for (const PageEntry& p : b.pages) {
        if (p.procedure == procedure) {
            return &p;
        }
    }
    return nullptr;
}

// Returns the first control carrying the given field number, or nullptr when none does.
const ControlSpec* FindControl(const platform::WindowLayout& w, int field)
{
    for (const ControlSpec& c : w.controls) {
        if (c.field == field) {
            return &c;
        }
    }
    return nullptr;
}

std::string Lower(std::string s)
{
    // The lambda takes unsigned char because passing a negative char to std::tolower is undefined
    // behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return s;
}

bool IsPlaceholder(const std::string& text)
{
    // Needs at least one character between the brackets: "[]" is rejected and "[x]" is accepted.
    return text.size() > 2 && text.front() == '[' && text.back() == ']';
}

// A label is the book's prefix followed by a three-digit module number.
void ExpectLabel(const std::string& label, const std::string& prefix, const std::string& module)
{
    // The size ASSERT returns only from this helper, not from the calling test. It stops the digit
    // check from stepping back three characters past the start of a short label.
    EXPECT_EQ(label, prefix + module);
    ASSERT_EQ(label.size(), prefix.size() + 3) << label;
    // For example, in "ardwenbk$ARDWN001" the last three characters "001" must all be decimal
    // digits.
    EXPECT_TRUE(std::all_of(label.end() - 3, label.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        << label;
}

// Each TEST_P below runs once for every row of kBooks, through the instantiation at the end of the
// file.
class BookTables : public ::testing::TestWithParam<BookCase> {};

TEST_P(BookTables, PageControlsAreNumberedInOrderAndButtonsFound)
{
    const BookCase& bc = GetParam();
    const BookContent& b = bc.content();
    // For example, book C has 7 lyric pages, so 8 entries, and index 7 is the closing page
    // "Page8".
    ASSERT_EQ(b.pages.size(), bc.lyricPages + 1);
    for (std::size_t i = 0; i < b.pages.size(); ++i) {
        const PageEntry& p = b.pages[i];
        SCOPED_TRACE(p.procedure);
        // The closing page must be the last entry. Every earlier index i must be named "Page"
        // followed by i + 1.
        const bool closing = i == bc.lyricPages;
        EXPECT_EQ(p.procedure, closing ? std::string(bc.closing) : "Page" + std::to_string(i + 1));
        EXPECT_EQ(p.layout.structure, "P1$WINDOW");
        EXPECT_EQ(p.layout.kind, platform::WindowKind::MdiChild);
        EXPECT_EQ(p.layout.caption, "Tamberlyn");
        EXPECT_EQ(p.layout.rect, (platform::Rect{-1, -1, 317, 208}));

        std::set<std::string> useNames;
        for (std::size_t f = 0; f < p.layout.controls.size(); ++f) {
            const ControlSpec& c = p.layout.controls[f];
            // A control's field number is its position plus one, so the first declared control is
            // field 1. A use name may appear only once per page.
            EXPECT_EQ(c.field, int(f) + 1) << c.useName;
            EXPECT_TRUE(useNames.insert(c.useName).second) << "use name twice: " << c.useName;
            EXPECT_EQ(c.placement, Placement::Client);
            if (c.kind == ControlKind::String) {
                // rfind with position 0 is a starts-with test.
                EXPECT_TRUE(c.useName.rfind("?STRING1", 0) == 0) << c.useName;
                EXPECT_TRUE(IsPlaceholder(c.text)) << c.text;
                EXPECT_LE(c.text.size(), 22u) << c.text;
                EXPECT_EQ(c.font.face, "Arial");
                EXPECT_EQ(c.font.weight, 700);
                // Font size is only pinned on lyric pages because closing pages use other sizes;
                // book B's Song lines, for example, are 22.
                if (!closing) {
                    EXPECT_EQ(c.font.size, 36);
                }
            }
        }
        ASSERT_FALSE(p.layout.controls.empty());
        const ControlSpec& first = p.layout.controls.front();
        // Field 1 on every page is a hidden 5x5 button placed at x 312 of the 317-wide window.
        EXPECT_EQ(first.useName, "?BUTTON6");
        EXPECT_TRUE(first.hidden);
        EXPECT_EQ(first.rect, (platform::Rect{312, 2, 5, 5}));

        const ControlSpec* next = FindControl(p.layout, p.nextField);
        const ControlSpec* play = FindControl(p.layout, p.playField);
        // These ASSERTs end the whole test for this book, so the pages after a broken one are not
        // checked.
        ASSERT_NE(next, nullptr);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(next->useName, "?NEXT");
        EXPECT_EQ(next->kind, ControlKind::Button);
        EXPECT_EQ(play->useName, "?FEHIDDENLOAD");
        EXPECT_EQ(play->tip, "Play");
        EXPECT_EQ(play->text, ">>");
        // Lyric pages must say "Next" on their next button, and the closing page must not.
        EXPECT_EQ(next->text.find("Next") != std::string::npos, !closing) << next->text;
        EXPECT_FALSE(p.song.empty());

        // A lyric page has one picture filling the window; the closing page none.
        const auto pictures = std::count_if(p.layout.controls.begin(), p.layout.controls.end(),
                                            [](const ControlSpec& c) { return c.kind == ControlKind::Picture; });
        EXPECT_EQ(pictures, closing ? 0 : 1);
        if (!closing) {
            // The loop keeps the last picture it meets; the count check above guarantees there is
            // exactly one.
            const ControlSpec* picture = nullptr;
            for (const ControlSpec& c : p.layout.controls) {
                if (c.kind == ControlKind::Picture) {
                    picture = &c;
                }
            }
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->useName, "?IMAGE1");
            EXPECT_EQ(picture->rect, (platform::Rect{1, 1, 316, 208}));
            // Play comes before the picture on page 7 only.
            EXPECT_EQ(play->field < picture->field, p.procedure == "Page7");
            EXPECT_EQ(play->field < next->field, p.procedure == "Page7");
        }

        // The Play Sound button exists only where a sound is named.
        if (p.soundField != 0) {
            const ControlSpec* sound = FindControl(p.layout, p.soundField);
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->useName, "?FEHIDDENLOAD:4");
            EXPECT_TRUE(sound->hidden);
            EXPECT_EQ(p.sound, "Kitten.mp3");
        } else {
            EXPECT_TRUE(p.sound.empty());
        }
    }
}

// Follows `next` links from Page1 exactly pages.size() times. Each step must reach a known, not
// yet visited page, so after N steps every page has been visited once.
TEST_P(BookTables, NextChainRunsThroughEveryPageAndBackToPage1)
{
    const BookContent& b = GetParam().content();
    std::set<std::string> seen;
    std::string at = "Page1";
    for (std::size_t step = 0; step < b.pages.size(); ++step) {
        const PageEntry* p = FindPage(b, at);
        ASSERT_NE(p, nullptr) << "Next starts a page the book lacks: " << at;
        EXPECT_TRUE(seen.insert(at).second) << at << " reached twice";
        at = p->next;
    }
    // After the loop, `at` holds the link out of the last page visited, which must lead back to
    // Page1 to close the cycle.
    EXPECT_EQ(at, "Page1");
    EXPECT_EQ(seen.size(), b.pages.size());
    // These also pin the vector order: the closing page comes last, and the page before it leads
    // into it. In book A, Page9 leads to "Song".
    EXPECT_EQ(b.pages.back().next, "Page1");
    EXPECT_EQ(b.pages[b.pages.size() - 2].next, b.pages.back().procedure);
}

TEST_P(BookTables, SheetChainAndLayouts)
{
    const BookCase& bc = GetParam();
    const BookContent& b = bc.content();
    const std::string prefix = bc.labelPrefix;
    // Module number that each sheet's report label ends with, shared by all books. For example,
    // book B's PrintBook2 expects "Bellmoorbk$BELMR005". An unknown procedure makes `at` throw,
    // which gtest reports as a failure.
    static const std::map<std::string, std::string> kModules = {
        {"TitlePage", "013"}, {"PrintBook1", "003"}, {"PrintBook2", "005"},
        {"PrintBook3", "010"}, {"PrintBook4", "011"}, {"PrintBook5", "012"},
    };
    // The title sheet comes first, then PrintBook1 to PrintBookN in order.
    ASSERT_EQ(b.sheets.size(), bc.bookSheets + 1);
    EXPECT_EQ(b.sheets.front().procedure, "TitlePage");
    for (std::size_t i = 0; i < b.sheets.size(); ++i) {
        const SheetEntry& s = b.sheets[i];
        SCOPED_TRACE(s.procedure);
        if (i > 0) {
            EXPECT_EQ(s.procedure, "PrintBook" + std::to_string(i));
        }
        // Each sheet names the next one, and the last sheet's next is empty.
        EXPECT_EQ(s.next, i + 1 < b.sheets.size() ? b.sheets[i + 1].procedure : std::string());
        ExpectLabel(s.report.label, prefix, kModules.at(s.procedure));

        const platform::Rect& band = s.report.band;
        EXPECT_EQ(s.report.page, (platform::Rect{0, 0, 8500, 11000}));
        // The band must fit inside the report's page rectangle.
        EXPECT_LE(band.x + band.w, 8500);
        EXPECT_LE(band.y + band.h, 11000);
        if (s.report.bandYDefault) {
            EXPECT_EQ(band.y, 0);
        }
        // Only the fourth and fifth sheets leave the band's y at its default.
        EXPECT_EQ(s.report.bandYDefault, s.procedure == "PrintBook4" || s.procedure == "PrintBook5");

        // Field 1 is the band itself; its controls follow from 2 on, in order.
        int cutStrips = 0;
        for (std::size_t f = 0; f < s.report.controls.size(); ++f) {
            const platform::ReportControl& c = s.report.controls[f];
            // Index 0 is field 2, index 1 is field 3, and so on.
            EXPECT_EQ(c.field, int(f) + 2) << c.useName;
            if (c.kind == ControlKind::Picture) {
                EXPECT_TRUE(c.text.empty());
                EXPECT_TRUE(c.useName.rfind("?IMAGE", 0) == 0) << c.useName;
                // Pictures stay on the page (lines may run past its edge).
                EXPECT_LE(band.x + c.rect.x + c.rect.w, 8500) << c.picture;
                EXPECT_LE(band.y + c.rect.y + c.rect.h, 11000) << c.picture;
                // The bool adds 0 or 1. Every sheet must carry exactly one BigCut.JPG strip.
                cutStrips += c.picture == "BigCut.JPG";
            } else {
                // Anything that is not a picture must be a string. Any other kind ends this book's
                // test.
                ASSERT_EQ(c.kind, ControlKind::String);
                EXPECT_TRUE(c.picture.empty());
                EXPECT_TRUE(c.useName.rfind("?STRING", 0) == 0) << c.useName;
                EXPECT_EQ(c.font.face, "Arial");
                EXPECT_EQ(c.font.weight, 700);
                // The title sheet (index 0) prints at size 26 and every other sheet at 36.
                EXPECT_EQ(c.font.size, i == 0 ? 26 : 36);
                // Every sheet line must carry its own colour rather than inheriting one.
                EXPECT_NE(c.font.colour, platform::kNoColour);
                EXPECT_LE(c.text.size(), 22u) << c.text;
            }
        }
        EXPECT_EQ(cutStrips, 1);
    }
}

// A sheet line that is one of the book's page lines must belong to a page the sheet
// carries (sheet n: pages 2n-1 and 2n); anything else is a sheet-only placeholder,
// or, on the last sheet of books C and D, one of book A's page 8 lines.
TEST_P(BookTables, SheetLinesComeFromTheSheetsOwnPages)
{
    const BookCase& bc = GetParam();
    const BookContent& b = bc.content();
    // Maps each page line's text to its page, so a text used on two pages of one book is flagged.
    std::map<std::string, std::string> pageOfText;
    for (const PageEntry& p : b.pages) {
        for (const ControlSpec& c : p.layout.controls) {
            if (c.kind == ControlKind::String) {
                EXPECT_TRUE(pageOfText.emplace(c.text, p.procedure).second) << "text twice: " << c.text;
            }
        }
    }
    // Book A's Page8 lines, used for the allowance made on the last sheets of books C and D.
    std::set<std::string> ardwenPage8;
    for (const ControlSpec& c : FindPage(book::BookA(), "Page8")->layout.controls) {
        if (c.kind == ControlKind::String) {
            ardwenPage8.insert(c.text);
        }
    }
    int fromPages = 0;
    // Starts at 1 to skip the title sheet. For example, sheet 3 carries {"Page5", "Page6"}, and
    // PrintBook4 carries Page7 and Page8.
    for (std::size_t n = 1; n < b.sheets.size(); ++n) {
        const SheetEntry& s = b.sheets[n];
        const std::set<std::string> carried = {"Page" + std::to_string(2 * n - 1), "Page" + std::to_string(2 * n)};
        for (const platform::ReportControl& c : s.report.controls) {
            if (c.kind != ControlKind::String) {
                continue;
            }
            const auto it = pageOfText.find(c.text);
            // A line matching this book's own pages must come from a carried page. Because this
            // lookup runs first, book A's own Page8 lines never reach the branch below.
            if (it != pageOfText.end()) {
                EXPECT_TRUE(carried.count(it->second)) << s.procedure << " " << c.useName << ": " << c.text;
                ++fromPages;
            } else if (ardwenPage8.count(c.text)) {
                EXPECT_TRUE((bc.name == std::string("C") || bc.name == std::string("D")) &&
                            s.procedure == "PrintBook4")
                    << s.procedure << " " << c.text;
            } else {
                // Any other line must hold the sheet's own marker. Sheet 2, for example, needs
                // "[s2 " somewhere in its text.
                EXPECT_NE(c.text.find("[s" + std::to_string(n) + " "), std::string::npos)
                    << s.procedure << " " << c.useName << ": " << c.text;
            }
        }
    }
    // Guarantees the check above was not vacuous: at least one sheet line matched a page line.
    EXPECT_GT(fromPages, 0);
}

TEST_P(BookTables, FrameToolbarStartsExistingProcedures)
{
    const BookCase& bc = GetParam();
    const BookContent& b = bc.content();
    // The frame is an app frame whose controls all have negative, unique field numbers.
    EXPECT_EQ(b.frame.kind, platform::WindowKind::AppFrame);
    EXPECT_EQ(b.frame.structure, "P1$APPFRAME");
    ExpectLabel(b.frame.label, bc.labelPrefix, "001");
    EXPECT_EQ(b.frame.rect, (platform::Rect{-1, -1, 316, 216}));
    EXPECT_EQ(b.frame.toolbarHeight, 47);
    EXPECT_TRUE(b.frame.mainWindow);
    // Because the lowered text is compared with `program`, the program name must itself be lower
    // case. For example, book B's label "Bellmoorbk$BELMR001" lowers to "bellmoorbk$".
    EXPECT_EQ(Lower(b.iniFile), b.program + ".ini");
    EXPECT_EQ(Lower(b.frame.label.substr(0, b.program.size() + 1)), b.program + "$");
    // The title sheet prints the frame's wallpaper as the book's title picture.
    EXPECT_EQ(b.sheets.front().report.controls.at(2).picture, b.frame.wallpaper);

    std::set<int> fields;
    std::set<int> menus;
    std::map<int, const ControlSpec*> toolbar;
    // Post-decremented after each toolbar button, so buttons must be declared -10, -11, -12 and so
    // on in order.
    int nextToolbarField = -10;  // declared -10, -11, ... without gaps
    for (const ControlSpec& c : b.frame.controls) {
        EXPECT_LT(c.field, 0) << c.useName;
        EXPECT_TRUE(fields.insert(c.field).second) << "field twice: " << c.field;
        switch (c.placement) {
        case Placement::MenuBar:
            EXPECT_EQ(c.kind, ControlKind::Menu);
            menus.insert(c.field);
            break;
        case Placement::InMenu:
            // Menus are recorded as they are met, so a menu item declared before its menu fails
            // here.
            EXPECT_TRUE(menus.count(c.parent)) << c.field << " in unknown menu " << c.parent;
            EXPECT_TRUE(c.kind == ControlKind::MenuItem || c.kind == ControlKind::Separator);
            // A menu item must carry a standard action, and a separator must not.
            EXPECT_EQ(c.kind == ControlKind::MenuItem, c.stdAction != platform::stdaction::None) << c.text;
            break;
        case Placement::Toolbar:
            EXPECT_EQ(c.kind, ControlKind::Button);
            EXPECT_TRUE(c.tip.empty());
            EXPECT_EQ(c.rect.h, 23);
            // Buttons sit in two 23-pixel rows, at y 0 and y 23.
            EXPECT_TRUE(c.rect.y == 0 || c.rect.y == 23) << c.useName;
            EXPECT_LE(c.rect.x + c.rect.w, 317) << c.useName;
            EXPECT_EQ(c.field, nextToolbarField--) << c.useName;
            toolbar[c.field] = &c;
            break;
        case Placement::Client:
            // Client is the last case, so no break is needed after it.
            ADD_FAILURE() << "frame control in the client area: " << c.useName;
        }
    }
    // The frame must have exactly three menus.
    EXPECT_EQ(menus.size(), 3u);

    // Two buttons of a row never overlap.
    for (const auto& [fa, a] : toolbar) {
        for (const auto& [fb, c] : toolbar) {
            // Each pair is checked once. Edges that touch do not count as overlap: x 0 width 23
            // and x 23 are apart.
            if (fa < fb) {
                const bool apart = a->rect.x + a->rect.w <= c->rect.x || c->rect.x + c->rect.w <= a->rect.x ||
                                   a->rect.y != c->rect.y;
                EXPECT_TRUE(apart) << a->useName << " overlaps " << c->useName;
            }
        }
    }

    // Every toolbar button but Exit starts a procedure the book has (or declares
    // missing); every page can be started from the toolbar.
    std::set<std::string> procedures(b.missingProcedures.begin(), b.missingProcedures.end());
    for (const PageEntry& p : b.pages) {
        procedures.insert(p.procedure);
    }
    for (const SheetEntry& s : b.sheets) {
        procedures.insert(s.procedure);
    }
    std::set<std::string> started;
    std::set<int> startFields;
    // Each start names a real toolbar button and a known procedure, and no field appears twice.
    for (const auto& [field, procedure] : b.toolbarStarts) {
        EXPECT_TRUE(toolbar.count(field)) << field;
        EXPECT_TRUE(procedures.count(procedure)) << procedure;
        EXPECT_TRUE(startFields.insert(field).second);
        started.insert(procedure);
    }
    // Exactly one toolbar button starts nothing, and that button is the one with the Close action.
    EXPECT_EQ(startFields.size() + 1, toolbar.size());
    for (const auto& [field, c] : toolbar) {
        EXPECT_EQ(startFields.count(field) == 0, c->stdAction == platform::stdaction::Close) << c->useName;
    }
    for (const PageEntry& p : b.pages) {
        EXPECT_TRUE(started.count(p.procedure)) << p.procedure;
    }
    // The title sheet must also be reachable from the toolbar.
    EXPECT_TRUE(started.count("TitlePage"));
    // The frame compares in field order, the highest first.
    EXPECT_TRUE(std::is_sorted(b.toolbarStarts.begin(), b.toolbarStarts.end(),
                               [](const auto& x, const auto& y) { return x.first > y.first; }));
}

// Two-way set equality: every picture the tables name is listed, and every listed picture is named
// somewhere.
TEST_P(BookTables, PictureListHoldsExactlyTheNamedPictures)
{
    const BookCase& bc = GetParam();
    const std::set<std::string> listed = ReadPictureList(bc.pictureList);
    const std::set<std::string> named = NamedPictures(bc.content());
    for (const std::string& n : named) {
        EXPECT_TRUE(listed.count(n)) << n << " is named but not built in";
    }
    for (const std::string& n : listed) {
        EXPECT_TRUE(named.count(n)) << n << " is built in but named nowhere";
    }
    // Resource names must not collide once case and dots are folded.
    std::set<std::string> resources;
    for (const std::string& n : listed) {
        std::string r = n;
        // Folds to upper case and turns dots into underscores. "BigCut.JPG" and "bigcut.jpg" would
        // both become "BIGCUT_JPG" and be reported as a collision.
        std::transform(r.begin(), r.end(), r.begin(), [](unsigned char ch) { return ch == '.' ? '_' : char(std::toupper(ch)); });
        EXPECT_TRUE(resources.insert(r).second) << n;
    }
}

TEST_P(BookTables, PageLabelsCarryTheBooksPrefixAndAreUnique)
{
    const BookCase& bc = GetParam();
    const BookContent& b = bc.content();
    std::set<std::string> labels = {b.frame.label};
    for (const PageEntry& p : b.pages) {
        // Checked first so that size() - 3 below cannot wrap around and make substr throw on a
        // short label.
        ASSERT_EQ(p.layout.label.size(), std::string(bc.labelPrefix).size() + 3);
        // The module passed in is the label's own last three characters, so this checks the prefix
        // and that those characters are digits.
        ExpectLabel(p.layout.label, bc.labelPrefix, p.layout.label.substr(p.layout.label.size() - 3));
        // The frame, page and sheet labels share one set, so no two of them may match.
        EXPECT_TRUE(labels.insert(p.layout.label).second) << p.layout.label;
    }
    for (const SheetEntry& s : b.sheets) {
        EXPECT_TRUE(labels.insert(s.report.label).second) << s.report.label;
    }
}

// Gives test names such as "AllBooks/BookTables.SheetChainAndLayouts/BookA".
INSTANTIATE_TEST_SUITE_P(AllBooks, BookTables, ::testing::ValuesIn(kBooks),
                         [](const auto& info) { return std::string("Book") + info.param.name; });

// A handful of distinctive values, where a table departs from its own pattern.
TEST(BookTableValues, DistinctiveEntries)
{
    const PageEntry* bPage8 = FindPage(book::BookB(), "Page8");
    ASSERT_NE(bPage8, nullptr);
    const ControlSpec* bNext = FindControl(bPage8->layout, bPage8->nextField);
    ASSERT_NE(bNext, nullptr);
    // The three leading spaces are part of the expected text.
    EXPECT_EQ(bNext->text, "   Next");
    EXPECT_EQ(bNext->rect, (platform::Rect{187, 149, 130, 47}));
    EXPECT_EQ(bNext->font.colour, platform::kBlue);

    const PageEntry* aPage9 = FindPage(book::BookA(), "Page9");
    ASSERT_NE(aPage9, nullptr);
    // Page9 is the only page of book A, the closing page included, whose Play button is hidden.
    EXPECT_TRUE(FindControl(aPage9->layout, aPage9->playField)->hidden);
    EXPECT_EQ(aPage9->next, "Song");
    for (const PageEntry& p : book::BookA().pages) {
        if (p.procedure != "Page9") {
            EXPECT_FALSE(FindControl(p.layout, p.playField)->hidden) << p.procedure;
        }
    }

    const PageEntry* aPage7 = FindPage(book::BookA(), "Page7");
    ASSERT_NE(aPage7, nullptr);
    // Page7's string comes last, after Play and Next, which is why Play precedes the picture
    // there.
    EXPECT_EQ(aPage7->layout.controls.back().useName, "?STRING1:3");
    EXPECT_EQ(aPage7->playField, 5);
    EXPECT_EQ(aPage7->nextField, 7);

    const PageEntry* cPage7 = FindPage(book::BookC(), "Page7");
    ASSERT_NE(cPage7, nullptr);
    EXPECT_EQ(cPage7->playField, 3);
    EXPECT_EQ(cPage7->nextField, 5);

    const PageEntry* bSong = FindPage(book::BookB(), "Song");
    ASSERT_NE(bSong, nullptr);
    const char* bottomUp[] = {"?STRING1:8", "?STRING1:7", "?STRING1:6", "?STRING1:5"};
    // Fields 6 to 9 are declared bottom-up: field 6 is "?STRING1:8" and field 9 is "?STRING1:5".
    for (int f = 6; f <= 9; ++f) {
        const ControlSpec* line = FindControl(bSong->layout, f);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->useName, bottomUp[f - 6]);
        EXPECT_EQ(line->font.colour, platform::kNoColour);  // takes the window's white
        EXPECT_EQ(line->font.size, 22);
    }
    // The background is compared as a raw value. The lines take their white from the window's font
    // colour.
    EXPECT_EQ(bSong->layout.background, 0x00804000u);
    EXPECT_EQ(bSong->layout.font.colour, platform::kWhite);
    EXPECT_EQ(bSong->soundField, 12);

    const PageEntry* aSong = FindPage(book::BookA(), "Song");
    ASSERT_NE(aSong, nullptr);
    EXPECT_EQ(aSong->layout.wallpaper, "ArdwSong.JPG");
    // The closing page has just four controls: the hidden button at field 1, Next at field 2, Play
    // at 3 and the hidden Play Sound button at 4.
    EXPECT_EQ(aSong->layout.controls.size(), 4u);
    EXPECT_EQ(aSong->playField, 3);
    EXPECT_EQ(aSong->soundField, 4);

    const PageEntry* dClosing = FindPage(book::BookD(), "Page8");
    ASSERT_NE(dClosing, nullptr);
    EXPECT_EQ(dClosing->playField, 10);
    EXPECT_EQ(dClosing->song, "Doveson.mp3");
    EXPECT_EQ(FindControl(dClosing->layout, 4)->useName, "?STRING1:5");

    // Book B declares Page9 missing even though it has only 8 lyric pages, so a toolbar start may
    // name it.
    EXPECT_EQ(book::BookB().missingProcedures, std::vector<std::string>{"Page9"});
    EXPECT_TRUE(book::BookA().missingProcedures.empty());
    // Because toolbarStarts is sorted by descending field, the last entry has the lowest field.
    EXPECT_EQ(book::BookC().toolbarStarts.back(), (std::pair<int, std::string>{-19, "Page7"}));
    EXPECT_EQ(book::BookA().toolbarStarts.back(), (std::pair<int, std::string>{-21, "Page7"}));

    const SheetEntry& title = book::BookA().sheets.front();
    // Indexes 3 and 4 are fields 5 and 6. The double space after "A" is part of the expected text.
    EXPECT_EQ(title.report.controls.at(3).text, "A  Calf.");
    EXPECT_EQ(title.report.controls.at(4).text, "A  Colt.");

    // Book B's last sheet declares page 8's lines before the picture they print over.
    const SheetEntry& bLast = book::BookB().sheets.back();
    // Index 2 is field 4, the first control after the band, and here it is a string.
    EXPECT_EQ(bLast.report.controls.at(2).useName, "?STRING3:4");
    EXPECT_EQ(bLast.report.controls.back().picture, "FreeKids.jpg");
}

}  // namespace
