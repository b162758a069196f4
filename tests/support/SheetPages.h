#pragma once
// Helpers for the print tests: every sheet of every book, the page a sheet's report
// prints, and a QGuiApplication for test programs that draw without the GUI bridge.

#include "book/Content.h"
#include "platform/reports/Report.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

struct BookSheet {
    char book;
    const book::BookContent* content;
    const book::SheetEntry* sheet;
    std::string Name() const { return std::string(1, book) + " " + sheet->procedure; }
};

inline const book::BookContent& BookByLetter(char letter)
{
    switch (letter) {
    case 'A': return book::BookA();
    case 'B': return book::BookB();
    case 'C': return book::BookC();
    default: return book::BookD();
    }
}

inline std::vector<BookSheet> AllSheets()
{
    std::vector<BookSheet> all;
    for (char letter : {'A', 'B', 'C', 'D'}) {
        const book::BookContent& content = BookByLetter(letter);
        for (const book::SheetEntry& s : content.sheets)
            all.push_back({letter, &content, &s});
    }
    return all;
}

// The page the sheet's report prints: its detail band printed once, placed on the page.
inline platform::ReportPage PrintedPage(const book::SheetEntry& sheet)
{
    std::vector<platform::ReportPage> pages;
    platform::Report report(sheet.report);
    report.SetPreview(&pages);
    report.Open();
    report.Print(1);
    report.EndPage();
    report.FlushPreview(false);
    report.Close();
    return pages.empty() ? platform::ReportPage{} : pages.front();
}

// A QGuiApplication on the offscreen platform for the whole test program, with no GUI
// bridge: drawing and PDF printing then run on worker threads of their own.
class GuiAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    QGuiApplication* app_ = nullptr;
};

}  // namespace testsupport
