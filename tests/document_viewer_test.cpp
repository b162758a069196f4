// The menu's document viewer, run from the menu's snail-mail item on the null
// display: the price list from the current folder, again and again; the browser
// kept on the host control through size changes; the website button; the hidden
// path entry and lookup with the current folder they must leave alone; and price
// lists that cannot be shown.

#include "menu/DocumentViewer.h"
#include "menu/Globals.h"
#include "menu/MainWindow.h"
#include "menu/MenuProgram.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/CurrentFolder.h"
#include "platform/os/Shell.h"
#include "platform/runtime/FileDialog.h"
#include "platform/runtime/Runtime.h"
#include "platform/viewerkit/BrowserModel.h"
#include "platform/viewerkit/FeDispose.h"
#include "support/OsFixtures.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <set>

using namespace platform;
using namespace std::chrono_literals;
using testing_support::ProgramHarness;
namespace vf = menu::viewerfield;

namespace {

const std::string kMenu = "vorlane$vorl001";
const std::string kViewer = menu::kViewerLabel;

const std::string kPdfBytes =
    "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
    "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n"
    "trailer<</Root 1 0 R>>\n%%EOF\n";

// "file:///" and the folder's path below the root: the address of a file there.
std::string fileAddress(const std::string& folder, const std::string& name)
{
    return "file:///" + folder.substr(1) + "/" + name;
}

BrowserRecord browserOf(const WindowPtr& window)
{
    BrowserRecord found;
    for (const BrowserRecord& r : browsers::All())
        if (r.window == window->Id())
            found = r;
    return found;
}

// The menu program running in the harness, with ways to open and close its viewer.
class Menu {
public:
    explicit Menu(ProgramHarness& h) : h_(h)
    {
        h_.Run([] { return menu::MenuEntry(); });
        window_ = h_.WaitForWindow(kMenu);
        EXPECT_NE(window_, nullptr);
    }

    // Chooses "Snail mail ordering form" and waits for the viewer's first load.
    WindowPtr OpenViewer()
    {
        EXPECT_TRUE(h_.WaitUntil([&] { return h_.OpenWindows(kViewer).empty(); }));
        h_.Press(window_, menu::mainfield::SnailMailOrderingForm);
        WindowPtr viewer = h_.WaitForWindow(kViewer);
        if (!viewer) {
            ADD_FAILURE() << "the viewer did not open";
            return nullptr;
        }
        EXPECT_TRUE(h_.WaitUntil([&] { return browserOf(viewer).loads >= 1; }));
        return viewer;
    }

    void CloseViewer(const WindowPtr& viewer)
    {
        h_.Press(viewer, vf::Exit);
        EXPECT_TRUE(h_.WaitUntil([&] { return h_.OpenWindows(kViewer).empty(); }));
    }

    // Waits until the viewer has handled `loads` loads in all.
    bool WaitForLoads(const WindowPtr& viewer, int loads)
    {
        return h_.WaitUntil([&] { return browserOf(viewer).loads >= loads; });
    }

    // Enter in the (hidden) path entry after `text` was typed into it.
    void TypePath(const WindowPtr& viewer, const std::string& text)
    {
        viewer->SetText(vf::Path, text);
        rt::Post(event::AlertKey, vf::Path, viewer->Id(), key::Enter);
    }

    void Finish()
    {
        h_.Close(window_);
        ASSERT_TRUE(h_.WaitForExit());
        EXPECT_EQ(h_.ExitCode(), 0);
    }

private:
    ProgramHarness& h_;
    WindowPtr window_;
};

// A fake opener that writes each address it gets on a line of its own.
struct FakeOpener {
    explicit FakeOpener(const ProgramHarness& h) : log((h.Folder() / "opened.txt").string())
    {
        const std::string script = (h.Folder() / "opener").string();
        ostest::WriteScript(script, "printf '%s\\n' \"$1\" >> '" + log + "'\n");
        SetOpenerForTest(script);
    }
    ~FakeOpener()
    {
        SetOpenerForTest("");
        EXPECT_TRUE(ChildProcess::WaitForAll(20s));
    }
    std::string Opened() const { return ostest::ReadFile(log).value_or(""); }
    std::string log;
};

}  // namespace

// Each opening makes a new browser over the host, shows "price.pdf" from the current
// folder, and releases the browser on Exit; the menu carries on after each.
TEST(DocumentViewer, ShowsThePriceListAtEveryOpeningAndTheMenuGoesOn)
{
    ProgramHarness h;
    ostest::WriteFile((h.Folder() / "price.pdf").string(), kPdfBytes);
    const std::string folder = CurrentFolder();
    const std::size_t disposals = FeDisposeCallCount();
    Menu m(h);
    std::set<int> browsersSeen;
    for (int opening = 1; opening <= 5; ++opening) {
        SCOPED_TRACE(opening);
        WindowPtr viewer = m.OpenViewer();
        ASSERT_NE(viewer, nullptr);
        const BrowserRecord b = browserOf(viewer);
        EXPECT_TRUE(b.alive);
        EXPECT_EQ(b.address, fileAddress(folder, "price.pdf"));
        EXPECT_EQ(b.file, folder + "/price.pdf");
        EXPECT_EQ(b.shows, BrowserRecord::Shows::Document);
        EXPECT_EQ(b.rect, (Rect{2, 19, 320, 209}));
        EXPECT_EQ(b.loads, 1);
        browsersSeen.insert(b.id);

        EXPECT_EQ(viewer->Caption(), "Adobe acrobat reader");
        EXPECT_EQ(viewer->Text(vf::Path), "price.pdf");
        // The prompt, entry and lookup stay hidden; the host hides under the browser.
        for (int field : {vf::PathPrompt, vf::Path, vf::Lookup, vf::Host})
            EXPECT_TRUE(viewer->Control(field).hidden) << field;
        for (int field : {vf::Website, vf::Exit})
            EXPECT_FALSE(viewer->Control(field).hidden) << field;
        EXPECT_EQ(viewer->Snapshot().focus, vf::Website);

        m.CloseViewer(viewer);
        EXPECT_FALSE(browsers::Find(b.id)->alive);
        EXPECT_FALSE(objectq::Contains(b.thread));
    }
    EXPECT_EQ(browsersSeen.size(), 5u);
    m.Finish();
    EXPECT_EQ(FeDisposeCallCount(), disposals + 1);
    EXPECT_EQ(objectq::Count(), 0u);
    EXPECT_TRUE(h.Display().Messages().empty());
}

// Strategy 1: the buttons stay; the host, and the browser with it, take the rest.
TEST(DocumentViewer, ResizingKeepsTheBrowserExactlyOnTheHostControl)
{
    ProgramHarness h;
    ostest::WriteFile((h.Folder() / "price.pdf").string(), kPdfBytes);
    Menu m(h);
    WindowPtr viewer = m.OpenViewer();
    ASSERT_NE(viewer, nullptr);
    const struct {
        int w, h;
        Rect host;
    } sizes[] = {
        {400, 300, {2, 19, 398, 282}},
        {200, 120, {2, 19, 198, 102}},
        {500, 227, {2, 19, 498, 209}},
        {322, 227, {2, 19, 320, 209}},  // back at the designed size
    };
    for (const auto& s : sizes) {
        rt::InputSized(viewer->Id(), {-1, -1, s.w, s.h});
        EXPECT_TRUE(h.WaitUntil([&] { return browserOf(viewer).rect == s.host; })) << s.w << "x" << s.h;
        EXPECT_EQ(viewer->Control(vf::Host).rect, s.host);
        EXPECT_EQ(viewer->Control(vf::Website).rect, (Rect{63, 1, 179, 14}));
        EXPECT_EQ(viewer->Control(vf::Exit).rect, (Rect{265, 0, 46, 16}));
    }
    m.CloseViewer(viewer);
    m.Finish();
}

TEST(DocumentViewer, WebsiteButtonOpensTheSiteAndTheViewerStaysOpen)
{
    ProgramHarness h;
    ostest::WriteFile((h.Folder() / "price.pdf").string(), kPdfBytes);
    FakeOpener opener(h);
    Menu m(h);
    WindowPtr viewer = m.OpenViewer();
    ASSERT_NE(viewer, nullptr);
    h.Press(viewer, vf::Website);
    ASSERT_TRUE(h.WaitUntil([&] { return !opener.Opened().empty(); }));
    EXPECT_EQ(opener.Opened(), std::string(menu::SiteBaseAddress) + "\n");
    EXPECT_TRUE(viewer->IsOpen());
    EXPECT_TRUE(browserOf(viewer).alive);
    EXPECT_EQ(browserOf(viewer).loads, 1);  // the browser itself went nowhere
    m.CloseViewer(viewer);
    m.Finish();
    EXPECT_TRUE(h.Display().Messages().empty());
}

// Enter in the hidden path entry loads what it holds, completed by the load rules.
TEST(DocumentViewer, EnterInThePathEntryLoadsTheTypedPath)
{
    ProgramHarness h;
    ostest::WriteFile((h.Folder() / "price.pdf").string(), kPdfBytes);
    ostest::WriteFile((h.Folder() / "other.pdf").string(), kPdfBytes);
    const std::string folder = CurrentFolder();
    FakeOpener opener(h);
    Menu m(h);
    WindowPtr viewer = m.OpenViewer();
    ASSERT_NE(viewer, nullptr);

    // An Enter that does not come from the entry loads nothing.
    rt::Post(event::AlertKey, 0, viewer->Id(), key::Enter);
    m.TypePath(viewer, "other.pdf   ");
    ASSERT_TRUE(m.WaitForLoads(viewer, 2));
    EXPECT_EQ(browserOf(viewer).loads, 2);
    EXPECT_EQ(browserOf(viewer).address, fileAddress(folder, "other.pdf"));
    EXPECT_EQ(browserOf(viewer).shows, BrowserRecord::Shows::Document);

    m.TypePath(viewer, "http://www.example.org/list.htm");
    ASSERT_TRUE(m.WaitForLoads(viewer, 3));
    EXPECT_EQ(browserOf(viewer).shows, BrowserRecord::Shows::WebAddress);
    ASSERT_TRUE(h.WaitUntil([&] { return !opener.Opened().empty(); }));
    EXPECT_EQ(opener.Opened(), "http://www.example.org/list.htm\n");
    EXPECT_TRUE(viewer->IsOpen());
    m.CloseViewer(viewer);
    m.Finish();
}

// Each lookup leaves the current folder as it found it; the next one starts where
// the last file was picked; a cancel loads nothing.
TEST(DocumentViewer, LookupKeepsTheCurrentFolderAndStartsAtTheLastPick)
{
    ProgramHarness h;
    ostest::WriteFile((h.Folder() / "price.pdf").string(), kPdfBytes);
    const std::string start = CurrentFolder();
    const std::string a = start + "/a";
    const std::string b = start + "/b";
    ostest::WriteFile(a + "/list.pdf", kPdfBytes);
    ostest::WriteFile(b + "/page.html", "<p>Prices</p>");

    std::mutex mutex;
    std::vector<FileDialogRequest> asked;
    std::vector<std::optional<std::string>> answers = {a + "/list.pdf", std::nullopt, b + "/page.html"};
    h.Display().SetFileDialogAnswer([&](const FileDialogRequest& r) {
        std::lock_guard lock(mutex);
        const std::optional<std::string> answer = answers.at(asked.size());
        asked.push_back(r);
        return answer;
    });
    const auto askedCount = [&] {
        std::lock_guard lock(mutex);
        return asked.size();
    };

    Menu m(h);
    WindowPtr viewer = m.OpenViewer();
    ASSERT_NE(viewer, nullptr);
    int loads = 1;
    // After each lookup the bare "price.pdf" typed into the entry is found in the
    // starting folder again: the lookup put the current folder back.
    const auto checkFolderBack = [&] {
        m.TypePath(viewer, "price.pdf");
        ASSERT_TRUE(m.WaitForLoads(viewer, ++loads));
        EXPECT_EQ(browserOf(viewer).address, fileAddress(start, "price.pdf"));
        EXPECT_EQ(CurrentFolder(), start);
    };

    rt::Post(event::Accepted, vf::Lookup, viewer->Id());
    ASSERT_TRUE(m.WaitForLoads(viewer, ++loads));
    EXPECT_EQ(browserOf(viewer).address, fileAddress(a, "list.pdf"));
    EXPECT_EQ(browserOf(viewer).shows, BrowserRecord::Shows::Document);
    EXPECT_EQ(viewer->Text(vf::Path), a + "/list.pdf");
    checkFolderBack();

    rt::Post(event::Accepted, vf::Lookup, viewer->Id());  // cancelled
    ASSERT_TRUE(h.WaitUntil([&] { return askedCount() == 2; }));
    checkFolderBack();
    EXPECT_EQ(browserOf(viewer).loads, loads);  // the cancel loaded nothing

    rt::Post(event::Accepted, vf::Lookup, viewer->Id());
    ASSERT_TRUE(m.WaitForLoads(viewer, ++loads));
    EXPECT_EQ(browserOf(viewer).address, fileAddress(b, "page.html"));
    checkFolderBack();

    ASSERT_EQ(askedCount(), 3u);
    EXPECT_EQ(asked[0].folder, start);
    EXPECT_EQ(asked[1].folder, a);  // the folder of the last pick
    EXPECT_EQ(asked[2].folder, a);  // a cancel does not change it
    EXPECT_EQ(asked[0].title, "Choose File to View");
    EXPECT_EQ(asked[0].filter, "Htm|*.htm|Html|*.html|Htm|*.htm|Html|*.html|PDF|*.pdf|All Files|*.*");
    EXPECT_EQ(asked[0].flags, 16);
    EXPECT_EQ(asked[0].file, "");
    EXPECT_EQ(asked[1].file, a + "/list.pdf");  // the last pick is offered again
    // The hidden controls stayed hidden through it all.
    for (int field : {vf::PathPrompt, vf::Path, vf::Lookup})
        EXPECT_TRUE(viewer->Control(field).hidden) << field;
    m.CloseViewer(viewer);
    m.Finish();
    h.Display().SetFileDialogAnswer(nullptr);
    EXPECT_TRUE(h.Display().Messages().empty());
}

// A price list that cannot be shown leaves an empty browser area and no message;
// the viewer still follows size changes, opens the site and closes normally.
TEST(DocumentViewer, APriceListThatCannotBeShownLeavesTheViewerUsable)
{
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"missing", [](const std::filesystem::path&) {}},
        {"empty", [](const std::filesystem::path& p) { ostest::WriteFile(p.string(), ""); }},
        {"truncated",
         [](const std::filesystem::path& p) { ostest::WriteFile(p.string(), kPdfBytes.substr(0, 60)); }},
        {"not a PDF", [](const std::filesystem::path& p) { ostest::WriteFile(p.string(), "Dear customer,\n"); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness h;
        c.make(h.Folder() / "price.pdf");
        FakeOpener opener(h);
        Menu m(h);
        WindowPtr viewer = m.OpenViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(browserOf(viewer).shows, BrowserRecord::Shows::Unreadable);
        EXPECT_TRUE(viewer->Control(vf::Host).hidden);

        rt::InputSized(viewer->Id(), {-1, -1, 400, 300});
        EXPECT_TRUE(h.WaitUntil([&] { return browserOf(viewer).rect == Rect{2, 19, 398, 282}; }));
        h.Press(viewer, vf::Website);
        EXPECT_TRUE(h.WaitUntil([&] { return !opener.Opened().empty(); }));
        m.CloseViewer(viewer);
        m.Finish();
        EXPECT_TRUE(h.Display().Messages().empty());
    }
}
