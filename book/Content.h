#pragma once
// The content of one book: everything in which the four book programs differ.
// The procedures are written once and driven by these tables.

#include "platform/contract/ReportLayout.h"
#include "platform/contract/Layout.h"

#include <string>
#include <utility>
#include <vector>

namespace book {

// One page window: a lyric page, or the closing page.
struct PageEntry {
    std::string procedure;        // "Page1", "Song"
    platform::WindowLayout layout;  // label "ardwenbk$ARDWN016", structure "P1$WINDOW"
    int nextField = 0;            // ?NEXT (on the closing page: "The End")
    int playField = 0;            // ?FEHIDDENLOAD: also the field posted when the page opens
    std::string song;             // played by Play: "Ardw1.mp3"
    std::string next;             // started by Next: "Page2" (closing page: "Page1")
    // Closing page of books A and B only: the hidden "Play Sound" button.
    int soundField = 0;
    std::string sound;            // "Kitten.mp3"
};

// One report of the print chain.
struct SheetEntry {
    std::string procedure;   // "TitlePage", "PrintBook1"
    platform::ReportLayout report;
    std::string next;        // the report its Teardown calls; empty for the last
};

struct BookContent {
    std::string program;  // "ardwenbk"
    std::string iniFile;  // "ardwenbk.INI"
    platform::WindowLayout frame;  // "P1$APPFRAME"
    // The toolbar fields that start a procedure, in the order the frame compares them.
    std::vector<std::pair<int, std::string>> toolbarStarts;
    std::vector<PageEntry> pages;    // lyric pages and the closing page
    std::vector<SheetEntry> sheets;  // TitlePage first, then PrintBook1 ...
    // Procedures the book declares but does not contain ("Page9" in book B).
    std::vector<std::string> missingProcedures;
};

const BookContent& BookA();
const BookContent& BookB();
const BookContent& BookC();
const BookContent& BookD();

// Placeholder for text that is the publisher's content (lyric lines); the real texts
// replace these in the content tables.
inline std::string Placeholder(const std::string& what)
{
    return "[" + what + "]";
}

}  // namespace book
