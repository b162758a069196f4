// The collection menu as a whole, on the null display: start-up and shut-down, the
// INI file, the drag setting, the menu window's layout, the book buttons (fake book
// programs), the web items (a fake opener) and help.

#include "menu/Globals.h"
#include "menu/MainWindow.h"
#include "menu/MenuProgram.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/MimeApplications.h"
#include "platform/os/Shell.h"
#include "platform/os/SysParams.h"
#include "platform/runtime/Help.h"
#include "platform/runtime/Module.h"
#include "platform/runtime/Run.h"
#include "platform/runtime/Runtime.h"
#include "platform/viewerkit/FeDispose.h"
#include "support/OsFixtures.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <mutex>
#include <set>
#include <sstream>

using namespace platform;
using namespace std::chrono_literals;
using testing_support::ProgramHarness;
namespace f = menu::mainfield;

namespace {

const std::string kMenu = "vorlane$vorl001";

std::string readFile(const std::filesystem::path& p)
{
    return ostest::ReadFile(p.string()).value_or("");
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

// Starts the menu, waits for its window, lets `whileOpen` act, closes the window.
void runAndClose(ProgramHarness& h, const std::function<void(const WindowPtr&)>& whileOpen = {})
{
    h.Run([] { return menu::MenuEntry(); });
    WindowPtr window = h.WaitForWindow(kMenu);
    ASSERT_NE(window, nullptr);
    if (whileOpen)
        whileOpen(window);
    h.Close(window);
    ASSERT_TRUE(h.WaitForExit());
    EXPECT_EQ(h.ExitCode(), 0);
}

// Records the command lines RUN is given, for the life of the object.
class RunRecorder {
public:
    RunRecorder()
    {
        rt::SetRunObserverForTest([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~RunRecorder() { rt::SetRunObserverForTest({}); }
    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Fake books in a temporary folder that RUN takes for the menu's own folder, where
// it looks first for a book. Named "<book>.exe", a fake is found before a book of
// the same name on PATH, which RUN would only take without the ending.
class BesideFolder {
public:
    BesideFolder() { SetProgramFolderForTest(dir_.Path()); }
    ~BesideFolder() { SetProgramFolderForTest(""); }
    BesideFolder(const BesideFolder&) = delete;
    BesideFolder& operator=(const BesideFolder&) = delete;

    // `script`: the body of a shell script; otherwise `content` is written as it
    // stands, with the permission to run it.
    void Put(const std::string& name, const std::string& content, bool script = true) const
    {
        const std::string path = dir_ / name;
        std::filesystem::remove(path);  // a copy that still runs keeps its own file
        if (script) {
            ostest::WriteScript(path, content);
        } else {
            ostest::WriteFile(path, content);
            ::chmod(path.c_str(), 0755);
        }
    }

private:
    ostest::TempDir dir_;
};

}  // namespace

// ------------------------------------------------------------ start and end ----

TEST(MenuProgram, RefusedVersionEndsAtOnceAndTouchesNothing)
{
    ProgramHarness h;
    ostest::WriteFile(h.DragFile().string(), "[Desktop]\nDragFullWindows=1\n");
    const std::string dragBefore = readFile(h.DragFile());
    help::SetHelpFile("", "");
    const std::size_t disposedBefore = FeDisposeCallCount();
    platform::ProgramErrors.reset();
    rt::SetRuntimeVersion(platform::kMenuRuntimeMinorVersion - 1);
    h.Run([] { return menu::MenuEntry(); });
    ASSERT_TRUE(h.WaitForExit());
    rt::SetRuntimeVersion(rt::kRuntimeVersion);

    EXPECT_EQ(h.ExitCode(), 0);
    // The module handlers ran, the menu's own first and the OLE hook second.
    const std::vector<void (*)(int)> handlers = {menu::MenuGlobalsInit, rt::OleModuleHook, rt::LibraryFileManagers,
                                                 rt::LibraryEditWindows, rt::LibraryErrorWindow};
    EXPECT_EQ(rt::StartedHandlers(), handlers);
    EXPECT_TRUE(platform::ProgramErrors.has_value());
    EXPECT_EQ(h.Display().OpenedCount(), 0);
    EXPECT_EQ(help::HelpFile(), "");
    EXPECT_EQ(FeDisposeCallCount(), disposedBefore);
    EXPECT_FALSE(std::filesystem::exists(h.Folder() / "vorlane.INI"));
    EXPECT_FALSE(std::filesystem::exists(h.SettingsFolder() / "vorlane.INI"));
    EXPECT_EQ(readFile(h.DragFile()), dragBefore);
}

// The order of the steps, seen from outside: the help file is named before the
// error reporter is set up, and the viewer kit is released after the menu window
// has closed, once, before the drag setting is restored.
TEST(MenuProgram, StepsRunInTheirOrder)
{
    ProgramHarness h;
    ostest::WriteFile(h.DragFile().string(), "[Desktop]\nDragFullWindows=1\n");
    help::SetHelpFile("", "");
    const std::size_t disposedBefore = FeDisposeCallCount();

    struct Seen {
        std::string step;
        std::string helpFile;
        std::size_t disposeCalls;
        int drag;
    };
    std::mutex m;
    std::vector<Seen> seen;
    menu::SetStepObserverForTest([&](std::string_view step) {
        std::lock_guard lock(m);
        seen.push_back({std::string(step), help::HelpFile(), FeDisposeCallCount() - disposedBefore, testing_support::DragNow()});
    });
    runAndClose(h);
    menu::SetStepObserverForTest({});

    std::vector<std::string> steps;
    for (const Seen& s : seen)
        steps.push_back(s.step);
    const std::vector<std::string> expected = {"help file named",    "ProgramErrors set up", "WordMatcher set up",
                                               "SettingsFile set up", "drag setting read",   "Main returned",
                                               "viewer kit released", "drag setting restored", "torn down"};
    ASSERT_EQ(steps, expected);
    EXPECT_EQ(seen[0].helpFile, "bookhelp.hlp");
    EXPECT_EQ(seen[5].disposeCalls, 0u) << "released before the menu window closed";
    EXPECT_EQ(seen[6].disposeCalls, 1u);
    EXPECT_EQ(seen[6].drag, 0) << "restored before the viewer kit was released";
    EXPECT_EQ(seen[7].drag, 1);
    EXPECT_EQ(FeDisposeCallCount() - disposedBefore, 1u);
}

TEST(MenuProgram, IniFileHoldsOnlyTheStoresBookkeeping)
{
    const struct {
        const char* name;
        const char* before;  // nullptr: no file
        std::vector<std::string> after;
    } cases[] = {
        {"no file", nullptr, {"[__Dont_Touch_Me__]", "Sectors=0"}},
        {"earlier file",
         "[Window]\nLeft=12\n\n[__Dont_Touch_Me__]\nSectors=1\nSectors_1=Window,Left,1\n",
         {"[Window]", "Left=12", "[__Dont_Touch_Me__]", "Sectors=1", "Sectors_1=Window,Left,1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness h;
        if (c.before)
            ostest::WriteFile((h.SettingsFolder() / "vorlane.INI").string(), c.before);
        runAndClose(h);
        EXPECT_FALSE(std::filesystem::exists(h.Folder() / "vorlane.INI")) << "written into the song folder";
        std::vector<std::string> after;
        for (std::string line : lines(readFile(h.SettingsFolder() / "vorlane.INI"))) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            after.push_back(line);
        }
        EXPECT_EQ(after, c.after);
    }
}

// The value read at start decides both switches.
TEST(MenuProgram, DragSettingIsSwitchedOffOnlyWhenItWasOn)
{
    const struct {
        const char* name;
        const char* fileAtStart;  // nullptr: no file
        int duringRunSetTo;       // -1: the user changes nothing
        int expectWhileRunning;
        int expectAfter;
    } cases[] = {
        {"on at start", "[Desktop]\nDragFullWindows=1\n", -1, 0, 1},
        {"absent file counts as on", nullptr, -1, 0, 1},
        {"off at start", "[Desktop]\nDragFullWindows=0\n", -1, 0, 0},
        {"off at start, user switches on", "[Desktop]\nDragFullWindows=0\n", 1, 0, 1},
        {"on at start, user switches off", "[Desktop]\nDragFullWindows=1\n", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness h;
        if (c.fileAtStart)
            ostest::WriteFile(h.DragFile().string(), c.fileAtStart);
        int whileRunning = -1;
        runAndClose(h, [&](const WindowPtr&) {
            whileRunning = testing_support::DragNow();
            if (c.duringRunSetTo >= 0) {
                std::int32_t unused = 0;
                SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, static_cast<unsigned>(c.duringRunSetTo), &unused,
                                     SPIF_UPDATEINIFILE);
            }
        });
        EXPECT_EQ(whileRunning, c.expectWhileRunning);
        EXPECT_EQ(testing_support::DragNow(), c.expectAfter);
    }
}

// ---------------------------------------------------------------- the window ----

TEST(MenuWindow, MatchesItsLayoutTable)
{
    ProgramHarness h;
    runAndClose(h, [&](const WindowPtr& w) {
        const WindowLayout& l = w->Layout();
        EXPECT_EQ(l.kind, WindowKind::Window);
        EXPECT_EQ(l.rect, (Rect{1, 1, 317, 227}));
        EXPECT_EQ(w->Caption(), "");
        EXPECT_EQ(l.icon, "music.ico");
        EXPECT_EQ(l.wallpaper, "Flag.jpg");
        EXPECT_EQ(l.background, 0x00804000u);
        EXPECT_EQ(l.toolbarHeight, 14);
        EXPECT_EQ(l.toolbarBackground, 0x00804000u);
        EXPECT_TRUE(l.mainWindow);

        // The menu bar from left to right: what stands on the bar, in field order.
        std::vector<std::string> bar;
        for (const ControlState& c : w->Controls())
            if (c.placement == Placement::MenuBar)
                bar.push_back(c.text);
        EXPECT_EQ(bar, (std::vector<std::string>{"&File", "Websites", "&Ordering other books", "Email Us", "&Help"}));
        EXPECT_EQ(w->Control(f::EmailUs).kind, ControlKind::MenuItem);
        EXPECT_EQ(w->Control(f::Ordering).font, (Font{"Arial", 9, 700, kRed}));

        const struct {
            int field;
            int menu;  // 0: the bar itself
            const char* text;
            int action;
        } items[] = {
            {f::FileExit, f::File, "&Exit", stdaction::Close},
            {f::Quillerine, f::Websites, "Quillerine", 0},
            {f::WebsitesProducts, f::Websites, "Product/Price List", 0},
            {f::TeacherParentResources, f::Websites, "Teacher/parent resources", 0},
            {f::Activities, f::Websites, "Activities", 0},
            {f::Discussion, f::Websites, "Discussion", 0},
            {f::OnlineOrdering, f::Ordering, "Online ordering", 0},
            {f::SnailMailOrderingForm, f::Ordering, "Snail mail ordering form", 0},
            {f::HelpContents, f::Help, "&Contents", stdaction::HelpProgram},
            {f::WebHelpDiscussion, f::Help, "Web Help & discussion", 0},
            {f::HelpAbout, f::Help, "About", 0},
        };
        for (const auto& i : items) {
            const ControlState c = w->Control(i.field);
            EXPECT_EQ(c.kind, ControlKind::MenuItem) << i.text;
            EXPECT_EQ(c.placement, Placement::InMenu) << i.text;
            EXPECT_EQ(c.parent, i.menu) << i.text;
            EXPECT_EQ(c.text, i.text);
            EXPECT_EQ(c.stdAction, i.action) << i.text;
        }

        const ControlState exit = w->Control(f::ToolbarExit);
        EXPECT_EQ(exit.placement, Placement::Toolbar);
        EXPECT_EQ(exit.text, "Exit");
        EXPECT_EQ(exit.stockIcon, StockIcon::Exit);
        EXPECT_EQ(exit.stdAction, stdaction::Close);
        EXPECT_EQ(exit.rect, (Rect{0, 0, 34, 14}));

        const ControlState title = w->Control(f::Title);
        EXPECT_EQ(title.text, "Marchlight");
        EXPECT_EQ(title.font, (Font{"Arial", 36, 700, kBlue}));
        EXPECT_EQ(title.rect, (Rect{71, 3, 0, 0}));

        // From the top: Ardwen, Dovecrest, Cindral, Bellmoor, at one left edge.
        const struct {
            int field;
            const char* text;
            int y;
            int size;
        } books[] = {{f::Ardwen, "Ardwen", 35, 24},
                     {f::Dovecrest, "Dovecrest", 74, 24},
                     {f::Cindral, "Cindral", 113, 24},
                     {f::Bellmoor, "Bellmoor", 152, 28}};
        for (const auto& b : books) {
            const ControlState c = w->Control(b.field);
            EXPECT_EQ(c.kind, ControlKind::Button) << b.text;
            EXPECT_EQ(c.text, b.text);
            EXPECT_EQ(c.rect, (Rect{60, b.y, 198, 38})) << b.text;
            EXPECT_EQ(c.font, (Font{"Arial", b.size, 700, kRed})) << b.text;
        }
        EXPECT_TRUE(h.WaitUntil([&] { return w->Snapshot().focus == f::Ardwen; }));
    });
}

TEST(MenuWindow, ExitItemAndExitButtonEndTheProgram)
{
    for (int field : {f::FileExit, f::ToolbarExit}) {
        SCOPED_TRACE(field);
        ProgramHarness h;
        h.Run([] { return menu::MenuEntry(); });
        WindowPtr w = h.WaitForWindow(kMenu);
        ASSERT_NE(w, nullptr);
        h.Press(w, field);
        ASSERT_TRUE(h.WaitForExit());
        EXPECT_EQ(h.ExitCode(), 0);
    }
}

// Each book button RUNs the bare program name and one blank; the fake books
// record their name, their number of arguments and their process id.
TEST(MenuWindow, BookButtonsStartTheirBooks)
{
    ostest::TempDir dir;
    const std::string record = dir / "started";
    const std::string body = "printf '%s %s %s\\n' \"${0##*/}\" \"$#\" \"$$\" >> '" + record + "'\n";
    BesideFolder beside;
    for (const char* book : {"ardwenbk.exe", "bellmoorbk.exe", "cindralbk.exe", "dovecrestbk.exe"})
        beside.Put(book, body);

    ProgramHarness h;
    RunRecorder runs;
    runAndClose(h, [&](const WindowPtr& w) {
        // Ardwen twice: two clicks, two books.
        for (int field : {f::Ardwen, f::Bellmoor, f::Cindral, f::Dovecrest, f::Ardwen})
            h.Press(w, field);
        ASSERT_TRUE(h.WaitUntil([&] { return lines(readFile(record)).size() == 5; }));

        // A book that cannot be started (found, but not a program at all) shows
        // nothing, and the window goes on as before.
        beside.Put("cindralbk.exe", "\x7f\x01garbage", false);
        ASSERT_NE(RunCommand("cindralbk.exe "), 0);
        h.Press(w, f::Cindral);
        h.Press(w, f::Ardwen);
        ASSERT_TRUE(h.WaitUntil([&] { return lines(readFile(record)).size() == 6; }));
        EXPECT_TRUE(w->IsOpen());
    });
    EXPECT_EQ(runs.Lines(), (std::vector<std::string>{"ardwenbk.exe ", "bellmoorbk.exe ", "cindralbk.exe ",
                                                      "dovecrestbk.exe ", "ardwenbk.exe ", "cindralbk.exe ",
                                                      "ardwenbk.exe "}));
    std::multiset<std::string> started;
    std::set<std::string> ardwenPids;
    for (const std::string& line : lines(readFile(record))) {
        std::istringstream words(line);
        std::string name, argc, pid;
        words >> name >> argc >> pid;
        started.insert(name + " " + argc);
        if (name == "ardwenbk.exe")
            ardwenPids.insert(pid);
    }
    EXPECT_EQ(started, (std::multiset<std::string>{"ardwenbk.exe 0", "ardwenbk.exe 0", "ardwenbk.exe 0",
                                                   "bellmoorbk.exe 0", "cindralbk.exe 0", "dovecrestbk.exe 0"}));
    EXPECT_EQ(ardwenPids.size(), 3u);
    EXPECT_TRUE(h.Display().Messages().empty());
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
}

// A book that is not installed beside the menu nor on PATH is not taken from the
// current folder (the song folder), where a copied file of that name may stand.
TEST(MenuWindow, BookIsNeverStartedFromTheSongFolder)
{
    ostest::TempDir dir;
    const std::string record = dir / "started";
    const std::string body = "printf '%s\\n' \"${0##*/}\" >> '" + record + "'\n";
    BesideFolder beside;
    beside.Put("bellmoorbk.exe", body);
    ostest::TempDir emptyPath;
    ostest::ScopedEnv path("PATH", ":.:" + emptyPath.Path());

    ProgramHarness h;
    ostest::WriteScript((h.Folder() / "ardwenbk.exe").string(), body);
    ostest::WriteScript((h.Folder() / "ardwenbk").string(), body);
    runAndClose(h, [&](const WindowPtr& w) {
        h.Press(w, f::Ardwen);
        // The menu handles its events in order: once Bellmoor has started, the
        // Ardwen button's RUN is over.
        h.Press(w, f::Bellmoor);
        ASSERT_TRUE(h.WaitUntil([&] { return !lines(readFile(record)).empty(); }));
        EXPECT_TRUE(w->IsOpen());
    });
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
    EXPECT_EQ(lines(readFile(record)), std::vector<std::string>{"bellmoorbk.exe"});
    EXPECT_TRUE(h.Display().Messages().empty());
}

// Every web item opens its page through the desktop's opener; "Email Us" is a web
// page too, and never goes to the mail program.
TEST(MenuWindow, WebItemsOpenTheirAddresses)
{
    ProgramHarness h;
    const std::string opened = (h.Folder() / "opened").string();
    const std::string mailed = (h.Folder() / "mailed").string();
    ostest::WriteScript((h.Folder() / "opener").string(), "printf '%s\\n' \"$@\" >> '" + opened + "'\n");
    ostest::WriteScript((h.Folder() / "mailer").string(), "printf '%s\\n' \"$@\" >> '" + mailed + "'\n");
    ostest::WriteFile((h.ConfigHome() / "mimeapps.list").string(),
                      "[Default Applications]\nx-scheme-handler/mailto=testmailer.desktop\n");
    ostest::WriteFile((h.Folder() / "data/applications/testmailer.desktop").string(),
                      "[Desktop Entry]\nType=Application\nName=Mailer\nExec=" + (h.Folder() / "mailer").string() +
                          " %u\n");
    ostest::ScopedEnv data("XDG_DATA_HOME", (h.Folder() / "data").string());
    SetOpenerForTest((h.Folder() / "opener").string());
    const long gatherings = MimeApplications::Gatherings();

    const std::string base = menu::SiteBaseAddress;
    const struct {
        int field;
        std::string address;
    } items[] = {
        {f::Quillerine, base},
        {f::WebsitesProducts, base + "/price.htm"},
        {f::TeacherParentResources, base + "/resources.htm"},
        {f::Activities, base + "/activities.htm"},
        {f::Discussion, base + "/discus/"},
        {f::OnlineOrdering, base + "/price.htm"},
        {f::EmailUs, base + "/contact.htm"},
        {f::WebHelpDiscussion, base + "/discus/"},
    };
    std::vector<std::string> expected;
    runAndClose(h, [&](const WindowPtr& w) {
        for (const auto& item : items) {
            h.Press(w, item.field);
            expected.push_back(item.address);
            ASSERT_TRUE(h.WaitUntil([&] { return lines(readFile(opened)).size() == expected.size(); }))
                << item.address;
        }
    });
    SetOpenerForTest("");
    EXPECT_EQ(lines(readFile(opened)), expected);
    EXPECT_FALSE(std::filesystem::exists(mailed));
    EXPECT_TRUE(h.Display().Messages().empty());
    // Web links need no open command: neither the window's set-up nor its links read them.
    EXPECT_EQ(MimeApplications::Gatherings(), gatherings);
    // The base address is scheme and host: the paths are appended as they stand.
    EXPECT_NE(base.find("://"), std::string::npos);
    EXPECT_NE(base.back(), '/');
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
}

TEST(MenuWindow, HelpContentsOpensTheHelpFile)
{
    ProgramHarness h;
    const std::string opened = (h.Folder() / "opened").string();
    ostest::WriteScript((h.Folder() / "opener").string(), "printf '%s\\n' \"$@\" >> '" + opened + "'\n");
    ostest::WriteFile((h.Folder() / "bookhelp.hlp").string(), "help");
    SetOpenerForTest((h.Folder() / "opener").string());
    runAndClose(h, [&](const WindowPtr& w) {
        h.Press(w, f::HelpContents);
        ASSERT_TRUE(h.WaitUntil([&] { return !readFile(opened).empty(); }));
    });
    SetOpenerForTest("");
    EXPECT_EQ(lines(readFile(opened)),
              std::vector<std::string>{std::filesystem::canonical(h.Folder() / "bookhelp.hlp").string()});
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
}

// The snail-mail item runs the viewer on the menu's own thread: the menu's loop
// waits until the viewer has closed, then serves what came meanwhile.
TEST(MenuWindow, SnailMailItemRunsTheViewerAndTheMenuWaitsForIt)
{
    ProgramHarness h;
    menu::ViewerDocument.Clear();
    runAndClose(h, [&](const WindowPtr& w) {
        h.Press(w, f::SnailMailOrderingForm);
        WindowPtr viewer = h.WaitForWindow("vorlane$vorl004");
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->Owner(), w->Owner());
        EXPECT_EQ(viewer->Snapshot().ownerWindow, w->Id()) << "it stands over the menu window";
        EXPECT_EQ(w->Snapshot().ownerWindow, 0);
        EXPECT_EQ(menu::ViewerDocument.Value(), "order.pdf");
        h.Press(w, f::HelpAbout);
        EXPECT_TRUE(h.OpenWindows("vorlane$vorl002").empty()) << "the menu's loop ran while the viewer was open";
        h.Close(viewer);
        ASSERT_TRUE(h.WaitForCount("vorlane$vorl002", 1));
    });
}
