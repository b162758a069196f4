// The book program as a whole, on the null display: start-up and shut-down, the INI
// file, the drag setting, the frame's toolbar and what its buttons start.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "book/Globals.h"
#include "platform/classlib/WindowController.h"
#include "platform/os/SysParams.h"
#include "platform/runtime/Module.h"
#include "platform/runtime/Runtime.h"
#include "support/OsFixtures.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>

using namespace platform;
using testing_support::ProgramHarness;

namespace {

// Returns an empty string when the file cannot be read, so a missing file compares equal to an
// empty one in the checks below.
std::string readFile(const std::filesystem::path& p)
{
    return ostest::ReadFile(p.string()).value_or("");
}

void writeFile(const std::filesystem::path& p, const std::string& text)
{
    ostest::WriteFile(p.string(), text);
}

// Starts book `content`, waits for its frame, lets `whileOpen` act, closes the frame.
void runAndClose(ProgramHarness& h, const book::BookContent& content,
                 const std::function<void(const WindowPtr&)>& whileOpen = {})
{
    // The lambda holds `content` by reference; this is fine only because the helper waits for the
    // program to exit before it returns.
    h.Run([&content] { return book::BookEntry(content); });
    WindowPtr frame = h.WaitForWindow(content.frame.label);
    // A failed ASSERT inside this void helper returns only from the helper, not from the calling
    // test, so the caller's later checks still run against a program that may still be open.
    ASSERT_NE(frame, nullptr);
    // The hook runs on the test thread while the frame is open; the default empty function skips
    // it.
    if (whileOpen)
        whileOpen(frame);
    // The close comes before the wait because the program ends only once its frame is closed.
    h.Close(frame);
    ASSERT_TRUE(h.WaitForExit());
    EXPECT_EQ(h.ExitCode(), 0);
}

const book::BookContent& bookByLetter(char c)
{
    // Any letter other than 'A', 'B' or 'C' falls to book D, so for example 'Z' gives BookD.
    switch (c) {
    case 'A': return book::BookA();
    case 'B': return book::BookB();
    case 'C': return book::BookC();
    default: return book::BookD();
    }
}

}  // namespace

TEST(BookProgram, RefusedVersionEndsAtOnceAndTouchesNothing)
{
    ProgramHarness h;
    // The drag file is written first so that any change the refused run might make shows up as a
    // difference from `before`.
    writeFile(h.DragFile(), "[Desktop]\nDragFullWindows=1\n");
    const std::string before = readFile(h.DragFile());
    // One below the book's minimum minor version is the newest version the book refuses.
    rt::SetRuntimeVersion(platform::kBookRuntimeMinorVersion - 1);
    h.Run([] { return book::BookEntry(book::BookA()); });
    ASSERT_TRUE(h.WaitForExit());
    EXPECT_EQ(h.ExitCode(), 0);
    // A refused start still exits with zero, opens no window, and writes no INI file in either
    // folder.
    EXPECT_EQ(h.Display().OpenedCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(h.SettingsFolder() / "ardwenbk.INI"));
    EXPECT_FALSE(std::filesystem::exists(h.Folder() / "ardwenbk.INI"));
    EXPECT_EQ(readFile(h.DragFile()), before);
}

// The INI file, named by the book's bare INI name with its letter case, lands in the
// user's settings folder and never in the current (song) folder.
TEST(BookProgram, NormalRunLeavesBookkeepingOnlyIniFile)
{
    // Each book gets a fresh harness, so folders and files from one book's run never carry over to
    // the next.
    for (char letter : {'A', 'B', 'C', 'D'}) {
        SCOPED_TRACE(letter);
        ProgramHarness h;
        const book::BookContent& content = bookByLetter(letter);
        runAndClose(h, content);
        EXPECT_FALSE(std::filesystem::exists(h.Folder() / content.iniFile));
        EXPECT_TRUE(std::filesystem::exists(h.SettingsFolder() / content.iniFile)) << content.iniFile;
        const std::string ini = readFile(h.SettingsFolder() / content.iniFile);
        EXPECT_NE(ini.find("[__Dont_Touch_Me__]"), std::string::npos) << ini;
        EXPECT_NE(ini.find("Sectors=0"), std::string::npos) << ini;
        // Exactly one section with one entry.
        std::istringstream lines(ini);
        // Lines holding only "\r" count as empty, so CRLF line endings pass too; the expected 2
        // lines are the section header and "Sectors=0".
        int nonEmpty = 0;
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line != "\r")
                ++nonEmpty;
        EXPECT_EQ(nonEmpty, 2) << ini;
    }
}

TEST(BookProgram, EarlierIniFileIsWrittenBackUnchanged)
{
    ProgramHarness h;
    // A sector count of 2 with matching Sectors_1 and Sectors_2 entries, plus a [Window] section
    // that must survive the run.
    const std::string earlier =
        "[Window]\nLeft=12\n\n[__Dont_Touch_Me__]\nSectors=2\nSectors_1=Window,Left,1\nSectors_2=Window,Top,1\n";
    writeFile(h.SettingsFolder() / "ardwenbk.INI", earlier);
    // A file of the same name in the song folder, which the program must leave byte for byte as it
    // was.
    writeFile(h.Folder() / "ardwenbk.INI", "[Song folder]\nnot=ours\n");
    runAndClose(h, book::BookA());
    EXPECT_EQ(readFile(h.Folder() / "ardwenbk.INI"), "[Song folder]\nnot=ours\n");
    const std::string after = readFile(h.SettingsFolder() / "ardwenbk.INI");
    EXPECT_NE(after.find("[Window]\nLeft=12"), std::string::npos) << after;
    EXPECT_NE(after.find("Sectors=2"), std::string::npos) << after;
    EXPECT_NE(after.find("Sectors_1=Window,Left,1"), std::string::npos) << after;
    EXPECT_NE(after.find("Sectors_2=Window,Top,1"), std::string::npos) << after;
}

TEST(BookProgram, GarbageIniAndUnwritableFolderStillEndWithZero)
{
    {
        ProgramHarness h;
        // 100 KiB of 'x', then control and high bytes and a non-numeric sector count; the check
        // below only needs that long run to be written back whole.
        std::string garbage(100 * 1024, 'x');
        garbage += "\n\x01\x02\xff\xfe\n[__Dont_Touch_Me__]\nSectors=lots\n";
        writeFile(h.SettingsFolder() / "ardwenbk.INI", garbage);
        runAndClose(h, book::BookA());
        const std::string after = readFile(h.SettingsFolder() / "ardwenbk.INI");
        EXPECT_NE(after.find(std::string(100 * 1024, 'x')), std::string::npos);
    }
    // A read-only song folder (a disc) and a settings folder that cannot be written.
    for (bool settings : {false, true}) {
        ProgramHarness h;
        // With `settings` false the song folder is made read-only; with true the config home,
        // which holds the settings folder, is.
        const std::filesystem::path readOnly = settings ? h.ConfigHome() : h.Folder();
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        runAndClose(h, book::BookA());
        // Write permission is restored before the checks, so the harness can remove the folder
        // whatever they find.
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
        // The INI file should exist unless the settings folder was read-only; root (euid 0)
        // ignores the permission bits, so there it exists either way.
        EXPECT_EQ(std::filesystem::exists(h.SettingsFolder() / "ardwenbk.INI"), !settings || ::geteuid() == 0);
    }
}

// The drag setting: the value read at start decides both switches.
TEST(BookProgram, DragSettingIsSwitchedOffOnlyWhenItWasOn)
{
    struct Case {
        const char* name;
        const char* fileAtStart;  // nullptr: no file
        int duringRunSetTo;       // -1: the user changes nothing
        int expectWhileRunning;
        int expectAfter;
    };
    // While the book runs the setting is always 0. Afterwards it is switched back on only if it
    // was on at start. Example: "on at start, user switches off" reads 1 and sets 0, then at the
    // end sets 1 again, undoing the user's 0. In "off at start, user switches on", the book never
    // touches the setting, so the user's 1 stays.
    const Case cases[] = {
        {"on at start", "[Desktop]\nDragFullWindows=1\n", -1, 0, 1},
        {"absent file counts as on", nullptr, -1, 0, 1},
        {"off at start", "[Desktop]\nDragFullWindows=0\n", -1, 0, 0},
        {"off at start, user switches on", "[Desktop]\nDragFullWindows=0\n", 1, 0, 1},
        {"on at start, user switches off", "[Desktop]\nDragFullWindows=1\n", 0, 0, 1},
        {"garbage file counts as absent", "\x01\x02garbage\xff", -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness h;
        if (c.fileAtStart)
            writeFile(h.DragFile(), c.fileAtStart);
        int whileRunning = -1;
        runAndClose(h, book::BookA(), [&](const WindowPtr&) {
            // The value is sampled while the frame is open, after the book's start-up has applied
            // its switch.
            whileRunning = testing_support::DragNow();
            if (c.duringRunSetTo >= 0) {
                std::int32_t unused = 0;
                // SPIF_UPDATEINIFILE makes the user's change land in the drag file, which is what
                // the book would see at its end.
                SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, static_cast<unsigned>(c.duringRunSetTo), &unused,
                                     SPIF_UPDATEINIFILE);
            }
        });
        EXPECT_EQ(whileRunning, c.expectWhileRunning);
        EXPECT_EQ(testing_support::DragNow(), c.expectAfter);
    }
}

// What each toolbar button starts, per book: the procedures are replaced by recorders.
TEST(BookProgram, ToolbarButtonsStartTheirProcedures)
{
    struct Case {
        char book;
        std::vector<std::pair<int, std::string>> starts;
    };
    const Case cases[] = {
        {'A', {{-10, "Page1"}, {-11, "Page2"}, {-12, "Page3"}, {-13, "Page4"}, {-14, "TitlePage"}, {-15, "Page5"},
               {-16, "Page6"}, {-17, "Song"}, {-18, "Page8"}, {-19, "Page9"}, {-21, "Page7"}}},
        {'B', {{-10, "Page1"}, {-11, "Page2"}, {-12, "Page3"}, {-13, "Page4"}, {-14, "TitlePage"}, {-15, "Page5"},
               {-16, "Page6"}, {-17, "Song"}, {-18, "Page8"}, {-19, "Page9"}, {-21, "Page7"}}},
        {'C', {{-10, "Page1"}, {-11, "Page2"}, {-12, "Page3"}, {-13, "Page4"}, {-14, "TitlePage"}, {-15, "Page5"},
               {-16, "Page6"}, {-17, "Page8"}, {-19, "Page7"}}},
        {'D', {{-10, "Page1"}, {-11, "Page2"}, {-12, "Page3"}, {-13, "Page4"}, {-14, "TitlePage"}, {-15, "Page5"},
               {-16, "Page6"}, {-17, "Page8"}, {-19, "Page7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        ProgramHarness h;
        std::mutex m;
        std::vector<std::string> started;
        runAndClose(h, bookByLetter(c.book), [&](const WindowPtr& frame) {
            // Procedures are looked up by name, so these recorders stand in for the book's own
            // procedures from here on.
            ProcedureTable recorders;
            for (const auto& [field, name] : c.starts)
                recorders[name] = [&m, &started, n = name] {
                    std::lock_guard lock(m);
                    started.push_back(n);
                };
            rt::SetProcedures(recorders);
            // The menu items, the Exit button's neighbours and unknown fields start nothing.
            for (int field : {-2, -4, -5, -6, -7, -8, -9, 1, 99})
                rt::Post(event::Accepted, field, frame);
            for (const auto& [field, name] : c.starts)
                h.Press(frame, field);
            // The wait ends once one start per table entry has arrived; only the comparison below
            // tells which procedures they were.
            ASSERT_TRUE(h.WaitUntil([&] {
                std::lock_guard lock(m);
                return started.size() == c.starts.size();
            }));
            // Each runs on a thread of its own, so they may start in any order.
            std::vector<std::string> expected;
            for (const auto& [field, name] : c.starts)
                expected.push_back(name);
            // The lock is still held while sorting and comparing, since a recorder thread could
            // otherwise push during the comparison.
            std::lock_guard lock(m);
            std::sort(expected.begin(), expected.end());
            std::sort(started.begin(), started.end());
            EXPECT_EQ(started, expected);
        });
    }
}

TEST(BookProgram, ToolbarMatchesTheBooksTable)
{
    struct Button {
        int field;
        const char* text;
        Rect rect;
        Colour colour;
    };
    // A few buttons per layout: the ones whose places differ between the books.
    const std::vector<Button> ab = {{-10, "1", {0, 0, 51, 23}, kNoColour},   {-15, "5", {204, 0, 51, 23}, kNoColour},
                                    {-14, "", {255, 0, 62, 23}, kNoColour},  {-21, "7", {51, 23, 51, 23}, kNoColour},
                                    {-20, "Exit", {255, 23, 62, 23}, kRed}};
    const std::vector<Button> cd = {{-10, "1", {1, 0, 65, 23}, kNoColour},   {-15, "5", {1, 23, 65, 23}, kNoColour},
                                    {-17, "", {192, 23, 63, 23}, kNoColour}, {-19, "7", {129, 23, 63, 23}, kNoColour},
                                    {-18, "Exit", {255, 23, 62, 23}, kRed}};
    for (char letter : {'A', 'B', 'C', 'D'}) {
        SCOPED_TRACE(letter);
        ProgramHarness h;
        runAndClose(h, bookByLetter(letter), [&](const WindowPtr& frame) {
            EXPECT_EQ(frame->Caption(), "Quillery");
            // Books A and B share one toolbar layout and C and D the other; `letter <= 'B'` picks
            // the table, so for example 'C' uses `cd`.
            for (const Button& b : (letter <= 'B' ? ab : cd)) {
                const ControlState c = frame->Control(b.field);
                EXPECT_EQ(c.text, b.text) << b.field;
                EXPECT_EQ(c.rect, b.rect) << b.field;
                EXPECT_EQ(c.placement, Placement::Toolbar) << b.field;
                // Font checks apply only to buttons that show text; icon-only buttons, with empty
                // text, are skipped.
                if (c.kind == ControlKind::Button && !std::string(b.text).empty()) {
                    EXPECT_EQ(c.font.face, "Arial");
                    EXPECT_EQ(c.font.size, 14);
                    EXPECT_EQ(c.font.weight, 700);
                    EXPECT_EQ(c.font.colour, b.colour);
                }
            }
        });
    }
}

TEST(BookProgram, BookBPageNineShowsProcedureNotDefinedEveryTime)
{
    ProgramHarness h;
    runAndClose(h, book::BookB(), [&](const WindowPtr& frame) {
        const int windowsBefore = h.Display().OpenedCount();
        // Waiting for the count to equal the press number after each press shows that each press
        // adds exactly one message, not that the first press stays alone.
        for (int press = 1; press <= 3; ++press) {
            h.Press(frame, -19);
            ASSERT_TRUE(h.WaitUntil([&] { return h.Display().Messages().size() == static_cast<std::size_t>(press); }));
        }
        for (const MessageBoxRequest& m : h.Display().Messages()) {
            EXPECT_EQ(m.caption, "Procedure not defined");
            EXPECT_EQ(m.text, "The Procedure Page9 has not been defined.");
            EXPECT_EQ(m.icon, MessageIcon::Exclamation);
            EXPECT_TRUE(m.buttons.empty());
            // A message box with no buttons listed is still expected to name button 1 as its
            // default.
            EXPECT_EQ(m.defaultButton, 1);
        }
        // The missing procedure only shows its message and opens no window.
        EXPECT_EQ(h.Display().OpenedCount(), windowsBefore);
    });
}

// Closing the frame ends every other thread's window and joins the threads first.
TEST(BookProgram, ClosingTheFrameEndsTwentyOpenWindows)
{
    ProgramHarness h;
    WindowLayout child;
    child.label = "test$CHILD";
    child.structure = "P1$WINDOW";
    child.kind = WindowKind::MdiChild;
    child.rect = {-1, -1, 100, 100};
    std::atomic<int> ended{0};
    runAndClose(h, book::BookA(), [&](const WindowPtr&) {
        // Each of the 20 threads prepares its own child window, opens it and runs its controller;
        // `ended` counts only the threads that get past Release.
        for (int i = 0; i < 20; ++i)
            rt::StartThread(
                [&child, &ended] {
                    WindowPtr w = rt::Prepare(child);
                    WindowController c(w);
                    w->Open();
                    c.Execute();
                    rt::Release(w);
                    ++ended;
                },
                25000);
        // All 20 windows must be open before the hook returns, so that closing the frame finds
        // them all open.
        ASSERT_TRUE(h.WaitForCount("test$CHILD", 20));
    });
    // Closing the frame let every child's Execute return, and the threads were joined before the
    // program's exit was reported, so all 20 increments are already visible.
    EXPECT_EQ(ended.load(), 20);
    EXPECT_TRUE(h.OpenWindows("test$CHILD").empty());
    EXPECT_TRUE(rt::WaitForThreads(10000));
}
