// The viewer kit's document browser on the null display: how a path becomes an
// address and where the address leads, what a file holds, the browser's life over
// a host control (made, loaded, fitted, released, disposed of at the end), and the
// file dialog request with the current folder it leaves behind.

#include "platform/contract/NullDisplay.h"
#include "platform/display/QtFileFilter.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/CurrentFolder.h"
#include "platform/os/Shell.h"
#include "platform/runtime/FileDialog.h"
#include "platform/runtime/Runtime.h"
#include "platform/viewerkit/BrowserModel.h"
#include "platform/viewerkit/DocumentAddress.h"
#include "platform/viewerkit/FeDispose.h"
#include "platform/viewerkit/FeViewer.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Enough of a PDF for the kit's own look at a file: its signature and end mark.
const std::string kPdfBytes =
    "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
    "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n"
    "trailer<</Root 1 0 R>>\n%%EOF\n";

constexpr int kHost = 6;
constexpr int kOther = 1;

WindowLayout hostLayout()
{
    WindowLayout w;
    w.label = "viewerkit$TEST001";
    w.structure = "P1$WINDOW";
    w.rect = {-1, -1, 322, 227};
    ControlSpec button;
    button.field = kOther;
    button.kind = ControlKind::Button;
    button.text = "Exit";
    button.rect = {265, 0, 46, 16};
    ControlSpec host;
    host.field = kHost;
    host.kind = ControlKind::Host;
    host.rect = {2, 19, 320, 209};
    w.controls = {button, host};
    return w;
}

// Runs `body` on a runtime thread of its own (the kit needs one: its browsers
// belong to the thread that made them) and waits for it.
void onRuntimeThread(const std::function<void()>& body)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    ASSERT_NE(rt::StartThread(
                  [&] {
                      body();
                      done.set_value();
                  },
                  1u << 20),
              0);
    ASSERT_EQ(finished.wait_for(20s), std::future_status::ready);
    rt::WaitForThreads(5000);
}

// A runtime window with a host control, open on the calling runtime thread.
struct HostWindow {
    HostWindow()
    {
        window = rt::Prepare(hostLayout());
        window->Open();
    }
    ~HostWindow() { rt::Release(window); }
    WindowPtr window;
};

class DocumentBrowser : public ::testing::Test {
protected:
    void SetUp() override { rt::SetDisplay(&display); }
    void TearDown() override
    {
        FEDISPOSE();
        rt::SetDisplay(nullptr);
    }

    NullDisplay display;
    ostest::TempDir folder;
    ostest::ScopedCwd cwd{folder.Path()};
};

BrowserRecord record(int id)
{
    return browsers::Find(id).value_or(BrowserRecord{});
}

}  // namespace

TEST(DocumentAddress, CompletesPathsByTheLoadRules)
{
    const struct {
        const char* path;
        const char* folder;
        const char* address;
    } cases[] = {
        // a bare name is looked for in the current folder
        {"price.pdf", "/srv/demo", "file:///srv/demo/price.pdf"},
        {"price.pdf   ", "/srv/demo", "file:///srv/demo/price.pdf"},
        {"price.pdf", "/srv/demo/", "file:///srv/demo/price.pdf"},
        {"price.pdf", "/", "file:///price.pdf"},
        {"My Price List.PDF", "/srv/a b", "file:///srv/a b/My Price List.PDF"},
        // blank stays blank
        {"", "/srv/demo", ""},
        {"    ", "/srv/demo", ""},
        // a path with a folder in it is taken as it stands
        {"/tmp/list.pdf", "/srv/demo", "file:///tmp/list.pdf"},
        {"docs/list.pdf", "/srv/demo", "file:///docs/list.pdf"},
        {"docs\\list.pdf", "/srv/demo", "file:///docs\\list.pdf"},
        // a text holding a web word is passed on unchanged, in any letter case
        {"http://www.example.org/price.pdf", "/srv/demo", "http://www.example.org/price.pdf"},
        {"WWW.example.org", "/srv/demo", "WWW.example.org"},
        {"ftp.example.org/list.pdf", "/srv/demo", "ftp.example.org/list.pdf"},
        {"myhttpnotes.pdf", "/srv/demo", "myhttpnotes.pdf"},
        // an address that already begins with "file:" keeps its form
        {"FILE:///tmp/list.pdf", "/srv/demo", "FILE:///tmp/list.pdf"},
        // the folder goes in front first: a bare "file:" name is a file name
        {"file:list.pdf", "/srv/demo", "file:///srv/demo/file:list.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompleteDocumentAddress(c.path, c.folder), c.address) << '"' << c.path << '"';
}

TEST(DocumentAddress, ResolvesAddressesToFilesOrTheWeb)
{
    using K = DocumentTarget::Kind;
    const struct {
        const char* address;
        K kind;
        const char* location;
    } cases[] = {
        {"", K::None, ""},
        {"file:///srv/demo/price.pdf", K::LocalFile, "/srv/demo/price.pdf"},
        {"File:///srv/a b/x.pdf", K::LocalFile, "/srv/a b/x.pdf"},
        {"file://localhost/srv/x.pdf", K::LocalFile, "/srv/x.pdf"},
        {"file:/srv/x.pdf", K::LocalFile, "/srv/x.pdf"},
        {"https://www.example.org/list", K::Web, "https://www.example.org/list"},
        {"HTTP://example.org", K::Web, "HTTP://example.org"},
        {"ftp://example.org/list.pdf", K::Web, "ftp://example.org/list.pdf"},
        {"www.example.org", K::Web, "www.example.org"},
        // only mentions a web word: a file name after all
        {"myhttpnotes.pdf", K::LocalFile, "myhttpnotes.pdf"},
    };
    for (const auto& c : cases) {
        const DocumentTarget t = ResolveDocumentAddress(c.address);
        EXPECT_EQ(t.kind, c.kind) << c.address;
        EXPECT_EQ(t.location, c.location) << c.address;
    }
}

TEST(DocumentAddress, ProbesWhatAFileHolds)
{
    ostest::TempDir dir;
    const std::string cut = kPdfBytes.substr(0, kPdfBytes.size() / 2);
    const struct {
        const char* name;
        const char* bytes;  // nullptr: no file; "/": a folder
        DocumentKind kind;
    } cases[] = {
        {"price.pdf", kPdfBytes.c_str(), DocumentKind::Pdf},
        {"named-otherwise.dat", kPdfBytes.c_str(), DocumentKind::Pdf},
        {"missing.pdf", nullptr, DocumentKind::Unreadable},
        {"empty.pdf", "", DocumentKind::Unreadable},
        {"cut.pdf", cut.c_str(), DocumentKind::Unreadable},
        {"text.pdf", "<html><body>not a PDF</body></html>", DocumentKind::Unreadable},
        {"folder.pdf", "/", DocumentKind::Unreadable},
        {"page.HTM", "<html><body>list</body></html>", DocumentKind::Html},
        {"page.html", "<p>list</p>", DocumentKind::Html},
        {"empty.html", "", DocumentKind::Unreadable},
    };
    for (const auto& c : cases) {
        const std::string path = dir / c.name;
        if (c.bytes && std::string(c.bytes) == "/")
            std::filesystem::create_directory(path);
        else if (c.bytes)
            ostest::WriteFile(path, c.bytes);
        EXPECT_EQ(ProbeDocument(path), c.kind) << c.name;
    }
}

// The browser's whole life over one host control, and a second life after KILL.
TEST_F(DocumentBrowser, LivesOverTheHostControlFromInitToKill)
{
    ostest::WriteFile(folder / "price.pdf", kPdfBytes);
    const std::string cwdNow = CurrentFolder();
    onRuntimeThread([&] {
        HostWindow host;
        const int thread = rt::ThreadNumber();
        FeViewer viewer;
        viewer.HTML3INIT({}, kHost);
        const int first = viewer.Browser();
        ASSERT_NE(first, 0);
        EXPECT_TRUE(objectq::Contains(thread));
        BrowserRecord r = record(first);
        EXPECT_TRUE(r.alive);
        EXPECT_EQ(r.window, host.window->Id());
        EXPECT_EQ(r.rect, (Rect{2, 19, 320, 209}));
        EXPECT_EQ(r.loads, 0);  // no path: nothing loaded
        EXPECT_FALSE(host.window->Control(kHost).hidden);

        viewer.LOADHTML3("price.pdf", kHost);
        r = record(first);
        EXPECT_EQ(r.address, "file://" + cwdNow + "/price.pdf");
        EXPECT_EQ(r.file, cwdNow + "/price.pdf");
        EXPECT_EQ(r.shows, BrowserRecord::Shows::Document);
        EXPECT_EQ(r.kind, DocumentKind::Pdf);
        EXPECT_TRUE(host.window->Control(kHost).hidden);
        EXPECT_FALSE(host.window->Control(kOther).hidden);

        host.window->SetRect(kHost, {2, 19, 400, 300});
        viewer.HTML3RESIZE(kHost);
        EXPECT_EQ(record(first).rect, (Rect{2, 19, 400, 300}));
        viewer.HTML3RESIZE(kHost, 1, 2, 3, 4);
        EXPECT_EQ(record(first).rect, (Rect{3, 21, 402, 302}));

        viewer.SETOCX("Html3");
        EXPECT_EQ(viewer.OcxKind(), "html3");

        viewer.KILL();
        EXPECT_EQ(viewer.Browser(), 0);
        EXPECT_FALSE(record(first).alive);
        EXPECT_FALSE(objectq::Contains(thread));
        // Released: further loads and fits find no browser and change nothing.
        host.window->SetHidden(kHost, false);
        viewer.LOADHTML3("price.pdf", kHost);
        viewer.HTML3RESIZE(kHost);
        EXPECT_EQ(record(first).loads, 1);
        EXPECT_TRUE(host.window->Control(kHost).hidden);  // a load without a browser still hides

        viewer.HTML3INIT("price.pdf", kHost);  // starts afresh, and loads at once
        const int second = viewer.Browser();
        EXPECT_NE(second, first);
        EXPECT_TRUE(objectq::Contains(thread));
        EXPECT_EQ(record(second).shows, BrowserRecord::Shows::Document);
        viewer.KILL();
    });
    EXPECT_TRUE(display.Messages().empty());
}

TEST_F(DocumentBrowser, WithoutAHostControlNoBrowserIsMadeAndLoadsOnlyHide)
{
    onRuntimeThread([&] {
        HostWindow host;
        FeViewer viewer;
        viewer.HTML3INIT({}, 42);  // the window has no control 42
        EXPECT_EQ(viewer.Browser(), 0);
        viewer.LOADHTML3("price.pdf", kHost);
        EXPECT_TRUE(host.window->Control(kHost).hidden);
        viewer.HTML3RESIZE(kHost);  // nothing to fit
        viewer.KILL();
    });
}

// Files that cannot be shown leave an empty area and no message.
TEST_F(DocumentBrowser, AFileThatCannotBeShownLeavesAnEmptyArea)
{
    ostest::WriteFile(folder / "empty.pdf", "");
    ostest::WriteFile(folder / "cut.pdf", kPdfBytes.substr(0, 40));
    ostest::WriteFile(folder / "text.pdf", "plain words");
    std::filesystem::create_directory(folder / "folder.pdf");
    ostest::WriteFile(folder / "list.html", "<p>The list</p>");
    const struct {
        const char* path;
        BrowserRecord::Shows shows;
    } cases[] = {
        {"missing.pdf", BrowserRecord::Shows::Unreadable},
        {"empty.pdf", BrowserRecord::Shows::Unreadable},
        {"cut.pdf", BrowserRecord::Shows::Unreadable},
        {"text.pdf", BrowserRecord::Shows::Unreadable},
        {"folder.pdf", BrowserRecord::Shows::Unreadable},
        {"list.html", BrowserRecord::Shows::Document},
        {"   ", BrowserRecord::Shows::Nothing},
    };
    onRuntimeThread([&] {
        HostWindow host;
        FeViewer viewer;
        viewer.HTML3INIT({}, kHost);
        for (const auto& c : cases) {
            viewer.LOADHTML3(c.path, kHost);
            EXPECT_EQ(record(viewer.Browser()).shows, c.shows) << c.path;
        }
        EXPECT_TRUE(record(viewer.Browser()).alive);
        viewer.KILL();
    });
    EXPECT_TRUE(display.Messages().empty());
}

// "price.pdf" and a typed bare name are files of the current folder in any letter
// case; a path or a web address goes on as typed.
TEST_F(DocumentBrowser, ABareNameIsFoundInAnyLetterCase)
{
    ostest::WriteFile(folder / "PRICE.PDF", kPdfBytes);
    ostest::WriteFile(folder / "Order.Pdf", kPdfBytes);
    ostest::WriteFile(folder / "MyHttpNotes.html", "<p>notes</p>");
    std::filesystem::create_directory(folder / "docs");
    ostest::WriteFile(folder / "docs/LIST.PDF", kPdfBytes);
    const std::string cwdNow = CurrentFolder();
    const struct {
        std::string typed;
        std::string file;  // what the browser shows
        BrowserRecord::Shows shows;
    } cases[] = {
        {"price.pdf", cwdNow + "/PRICE.PDF", BrowserRecord::Shows::Document},
        {"ORDER.PDF  ", cwdNow + "/Order.Pdf", BrowserRecord::Shows::Document},
        {"myhttpnotes.html", cwdNow + "/MyHttpNotes.html", BrowserRecord::Shows::Document},
        {"docs", cwdNow + "/docs", BrowserRecord::Shows::Unreadable},
        {"missing.pdf", cwdNow + "/missing.pdf", BrowserRecord::Shows::Unreadable},
        // A path is not a bare name: from the root, as the load rules complete it.
        {"docs/list.pdf", "/docs/list.pdf", BrowserRecord::Shows::Unreadable},
        {folder / "docs/LIST.PDF", folder / "docs/LIST.PDF", BrowserRecord::Shows::Document},
    };
    onRuntimeThread([&] {
        HostWindow host;
        FeViewer viewer;
        viewer.HTML3INIT({}, kHost);
        for (const auto& c : cases) {
            viewer.LOADHTML3(c.typed, kHost);
            const BrowserRecord r = record(viewer.Browser());
            EXPECT_EQ(r.file, c.file) << c.typed;
            EXPECT_EQ(r.shows, c.shows) << c.typed;
        }
        viewer.KILL();
    });
    EXPECT_TRUE(display.Messages().empty());
}

TEST_F(DocumentBrowser, AWebAddressGoesToTheUsersOwnBrowser)
{
    const std::string opened = folder / "opened.txt";
    ostest::WriteScript(folder / "opener", "printf '%s\\n' \"$1\" >> '" + opened + "'\n");
    SetOpenerForTest(folder / "opener");
    onRuntimeThread([&] {
        HostWindow host;
        FeViewer viewer;
        viewer.HTML3INIT({}, kHost);
        viewer.LOADHTML3("https://www.example.org/price.htm   ", kHost);
        const BrowserRecord r = record(viewer.Browser());
        EXPECT_EQ(r.shows, BrowserRecord::Shows::WebAddress);
        EXPECT_EQ(r.address, "https://www.example.org/price.htm");
        viewer.KILL();
    });
    SetOpenerForTest("");
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
    EXPECT_EQ(ostest::ReadFile(opened).value_or(""), "https://www.example.org/price.htm\n");
    EXPECT_TRUE(display.Messages().empty());
}

// A thread that never released its browser: FEDISPOSE at the end does.
TEST_F(DocumentBrowser, DisposeReleasesWhatThreadsLeftBehind)
{
    int left = 0;
    int thread = 0;
    onRuntimeThread([&] {
        HostWindow host;
        FeViewer viewer;
        viewer.HTML3INIT({}, kHost);
        left = viewer.Browser();
        thread = rt::ThreadNumber();
    });
    ASSERT_NE(left, 0);
    EXPECT_TRUE(objectq::Contains(thread));
    EXPECT_TRUE(record(left).alive);
    FEDISPOSE();
    EXPECT_FALSE(record(left).alive);
    EXPECT_FALSE(objectq::Contains(thread));
    FEDISPOSE();  // safe again with nothing left
}

TEST(FileDialog, TurnsTheFilterIntoQtsForm)
{
    EXPECT_EQ(QtFileFilter("Htm|*.htm|Html|*.html|PDF|*.pdf|All Files|*.*"),
              "Htm (*.htm);;Html (*.html);;PDF (*.pdf);;All Files (*.*)");
    EXPECT_EQ(QtFileFilter("Pictures|*.jpg;*.png"), "Pictures (*.jpg *.png)");
    EXPECT_EQ(QtFileFilter("PDF|*.pdf|dangling"), "PDF (*.pdf)");
    EXPECT_EQ(QtFileFilter(""), "");
}

// The dialog starts in the current folder; a pick leaves the current folder at the
// picked file's folder unless told to keep it; a cancel changes nothing.
TEST(FileDialog, StartsInTheCurrentFolderAndMovesItToThePick)
{
    ostest::TempDir dir;
    std::filesystem::create_directory(dir / "docs");
    ostest::ScopedCwd cwd(dir.Path());
    const std::string start = CurrentFolder();
    std::vector<FileDialogRequest> asked;
    std::optional<std::string> answer = dir / "docs/list.pdf";
    NullDisplay display;
    struct Installed {
        explicit Installed(DisplayPort& d) { rt::SetDisplay(&d); }
        ~Installed() { rt::SetDisplay(nullptr); }
    } installed(display);
    display.SetFileDialogAnswer([&](const FileDialogRequest& r) {
        asked.push_back(r);
        return answer;
    });

    std::string variable = "old.pdf";
    EXPECT_TRUE(FileDialog("Choose", variable, "PDF|*.pdf", filedialog::LongName));
    EXPECT_EQ(variable, dir / "docs/list.pdf");
    EXPECT_EQ(CurrentFolder(), dir / "docs");

    SetPath(start);
    variable = "kept.pdf";
    EXPECT_TRUE(FileDialog("Choose", variable, "PDF|*.pdf", filedialog::LongName | filedialog::KeepDir));
    EXPECT_EQ(CurrentFolder(), start);

    answer = std::nullopt;
    variable = "kept.pdf";
    EXPECT_FALSE(FileDialog("Choose", variable, "PDF|*.pdf", filedialog::LongName));
    EXPECT_EQ(variable, "kept.pdf");
    EXPECT_EQ(CurrentFolder(), start);
    display.SetFileDialogAnswer(nullptr);

    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].title, "Choose");
    EXPECT_EQ(asked[0].folder, start);
    EXPECT_EQ(asked[0].file, "old.pdf");
    EXPECT_EQ(asked[0].flags, filedialog::LongName);

    // With no screen and no answer installed, nobody can pick: a cancel.
    EXPECT_FALSE(FileDialog("Choose", variable, "PDF|*.pdf", filedialog::LongName));
    EXPECT_EQ(CurrentFolder(), start);
}
