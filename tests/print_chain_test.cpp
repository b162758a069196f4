// The print chain on the null display: the title sheet and every book sheet in turn,
// each nested in the Teardown of the one before, with the preview answered as a test
// says and printed sheets going to PDF files in a folder.

#include "book/BookProgram.h"
#include "book/Globals.h"
#include "book/Report.h"
#include "platform/contract/NullPreview.h"
#include "platform/reports/SheetPrinter.h"
#include "platform/reports/SheetRenderer.h"
#include "platform/runtime/Timers.h"
#include "support/OsFixtures.h"
#include "support/ProgramHarness.h"
#include "support/SheetPages.h"

#include <QPdfDocument>

#include <gtest/gtest.h>

#include <pthread.h>

#include <condition_variable>
#include <fstream>
#include <random>
#include <set>

using namespace platform;
using testing_support::ProgramHarness;
using testsupport::BookByLetter;

namespace {

::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new testsupport::GuiAppEnvironment);

// What the chain's thread shows when a preview is asked for.
struct Seen {
    PreviewRequest request;
    std::vector<std::string> names;  // the thread's procedure names then
    bool progressShown = true;
    std::string percent;
    int thermometer = -1;
    int progressOwner = -1;  // the window the progress window stood over
    std::size_t stack = 0;
};

struct Finished {
    int thread = 0;
    std::vector<std::string> names;
    int response = -1;
};

std::size_t stackSize()
{
    pthread_attr_t attr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    return size;
}

std::vector<std::string> labels(const book::BookContent& content)
{
    std::vector<std::string> out;
    for (const auto& s : content.sheets)
        out.push_back(s.report.label);
    return out;
}

std::set<std::string> filesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.insert(e.path().filename().string());
    return names;
}

std::string pdfName(const std::string& label)
{
    std::string name = label;
    std::replace(name.begin(), name.end(), '$', '-');
    return name + ".pdf";
}

class PrintChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("quillery-print-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        // Printed sheets really go to PDF files: the reports' own printer in place of
        // the null display's, which only records them.
        display_.UsePreviews(&previews_);
        display_.UsePrinter(&printer_);
        rt::SetDisplay(&display_);
        rt::ResetClosingDown();
        pdfFolder_ = folder_ / "pdf";
        setenv(kPrintToPdfDirVariable, pdfFolder_.c_str(), 1);
        platform::ProgramErrors.emplace();
        platform::ProgramErrors->Setup();
    }

    void TearDown() override
    {
        unsetenv(kPrintToPdfDirVariable);
        timers::UseManualClock(false);
        EXPECT_TRUE(rt::WaitForThreads(10000));
        timers::Shutdown();
        rt::SetDisplay(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Every preview is answered by `answer` (given the report's label); what the
    // chain's thread shows at that moment is recorded. `hold` runs first and may wait.
    void Answer(std::function<int(const std::string&)> answer, std::function<void()> hold = {})
    {
        previews_.SetAnswer([this, answer, hold](const PreviewRequest& r) {
            Seen s;
            s.request = r;
            s.names = platform::ProgramErrors->Procedures();
            s.stack = stackSize();
            for (const WindowPtr& w : rt::Windows()) {
                if (w->Owner() == rt::ThreadNumber() && w->Layout().label == r.report &&
                    w->Layout().structure == ProgressWindow::kStructure) {
                    s.progressShown = w->IsOpen();
                    s.percent = w->Text(ProgressWindow::PercentText);
                    s.thermometer = w->Control(ProgressWindow::Thermometer).value;
                    s.progressOwner = w->Snapshot().ownerWindow;
                }
            }
            {
                std::lock_guard lock(mutex_);
                seen_.push_back(std::move(s));
            }
            if (hold)
                hold();
            return answer(r.report);
        });
    }

    // Starts `chains` print chains of `content` side by side, each from its title sheet
    // on a thread of its own with the procedures' stack size.
    void Start(const book::BookContent& content, int chains = 1)
    {
        book::SetBook(content);
        for (int i = 0; i < chains; ++i) {
            ASSERT_NE(rt::StartThread(
                          [this, &content] {
                              book::RunReport(content.sheets.front());
                              Finished f{rt::ThreadNumber(), platform::ProgramErrors->Procedures(), platform::ResponseCode};
                              std::lock_guard lock(mutex_);
                              finished_.push_back(f);
                          },
                          platform::kProcedureStack),
                      0);
        }
        started_ = chains;
    }

    bool Wait(const std::function<void()>& meanwhile = {})
    {
        const bool ok = display_.WaitUntil(
            [&] {
                if (meanwhile)
                    meanwhile();
                std::lock_guard lock(mutex_);
                return int(finished_.size()) == started_;
            },
            std::chrono::seconds(60));
        rt::WaitForThreads(10000);
        return ok;
    }

    std::vector<Seen> SeenNow()
    {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // The previews one chain's thread showed, and the names it had then.
    static void ExpectNestedChain(const std::vector<Seen>& seen, const book::BookContent& content)
    {
        ASSERT_EQ(seen.size(), content.sheets.size());
        std::vector<std::string> names;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(content.sheets[i].procedure);
            names.push_back(content.sheets[i].procedure);
            EXPECT_EQ(seen[i].request.report, content.sheets[i].report.label);
            EXPECT_EQ(seen[i].names, names);  // one more name per report, none left yet
        }
    }

    NullPreview previews_;
    SheetPrinter printer_;
    SheetPrinter noPrinter_{[] { return std::string(); }};  // a system with no printer
    NullDisplay display_;
    std::filesystem::path folder_;
    std::filesystem::path pdfFolder_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::vector<Finished> finished_;
    int started_ = 0;
};

// Leaving every preview: every report runs, in order, each inside the one before; the
// last starts none; nothing is printed; the names are all left at the end.
TEST_F(PrintChain, EveryReportRunsNestedAndLeavingPreviewsPrintsNothing)
{
    for (char letter : {'A', 'B', 'C', 'D'}) {
        SCOPED_TRACE(letter);
        const book::BookContent& content = BookByLetter(letter);
        seen_.clear();
        finished_.clear();
        Answer([](const std::string&) { return preview::Exit; });
        Start(content);
        ASSERT_TRUE(Wait());
        const auto seen = SeenNow();
        ExpectNestedChain(seen, content);
        for (const Seen& s : seen) {
            SCOPED_TRACE(s.request.report);
            EXPECT_EQ(s.request.caption, "Report Preview");
            EXPECT_TRUE(s.request.allowUserZoom);
            EXPECT_EQ(s.request.zoom, 0);
            EXPECT_EQ(s.request.page, 1);
            EXPECT_EQ(s.request.across, 1);
            EXPECT_EQ(s.request.down, 1);
            ASSERT_EQ(s.request.pages.size(), 1u);
            EXPECT_FALSE(s.request.pages[0].controls.empty());
            // The progress window is hidden while the preview shows, its step done.
            EXPECT_FALSE(s.progressShown);
            EXPECT_EQ(s.percent, "100% Complete");
            EXPECT_EQ(s.thermometer, 100);
        }
        ASSERT_EQ(finished_.size(), 1u);
        EXPECT_TRUE(finished_[0].names.empty());
        EXPECT_EQ(finished_[0].response, 1);
        EXPECT_TRUE(filesIn(pdfFolder_).empty());
        EXPECT_TRUE(display_.Messages().empty());
        for (const WindowPtr& w : rt::Windows())
            EXPECT_NE(w->Layout().structure, ProgressWindow::kStructure) << "left behind";
    }
}

// Print in one preview prints exactly that sheet, at once, with no question asked.
TEST_F(PrintChain, PrintSendsExactlyThatSheetToThePrinter)
{
    const book::BookContent& content = book::BookA();
    const book::SheetEntry& sheet = content.sheets[2];  // PrintBook2
    Answer([&](const std::string& label) { return label == sheet.report.label ? preview::Print : preview::Exit; });
    Start(content);
    ASSERT_TRUE(Wait());
    EXPECT_EQ(SeenNow().size(), content.sheets.size());
    EXPECT_EQ(filesIn(pdfFolder_), std::set<std::string>{pdfName(sheet.report.label)});
    EXPECT_TRUE(display_.Messages().empty());

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(QString::fromStdString((pdfFolder_ / pdfName(sheet.report.label)).string())),
              QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pagePointSize(0).toSize(), QSize(612, 792));  // Letter
    const double dpi = 40;
    const QImage page = pdf.render(0, QSize(340, 440));
    const ReportPage printed = testsupport::PrintedPage(sheet);
    for (const ReportControl& c : printed.controls) {
        if (c.kind != ControlKind::Picture || c.picture == "BigCut.JPG")
            continue;
        SCOPED_TRACE(c.picture);
        const QImage picture = SheetRenderer::Picture(c.picture);
        const QColor want = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        const QPointF at = SheetRenderer::PlaceOf({c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2, 0, 0}, dpi).topLeft();
        const QColor got = page.pixelColor(at.toPoint());
        EXPECT_LT(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                      std::abs(got.blue() - want.blue()),
                  24);
    }
}

// Cancel in the title sheet's progress window before its first tick: no title
// preview, nothing printed for it; the book sheets follow and print as answered.
TEST_F(PrintChain, CancelBeforeTheStepSkipsThePreviewAndTheNextReportFollows)
{
    timers::UseManualClock(true);
    const book::BookContent& content = book::BookB();
    const std::string title = content.sheets.front().report.label;
    Answer([](const std::string&) { return preview::Print; });
    Start(content);
    WindowPtr progress;
    ASSERT_TRUE(display_.WaitUntil([&] {
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().label == title && w->IsOpen())
                progress = w;
        return progress != nullptr;
    }));
    rt::InputAccepted(progress->Id(), ProgressWindow::Cancel);
    ASSERT_TRUE(display_.WaitUntil([&] { return !progress->IsOpen(); }));
    progress.reset();
    // From here on the clock moves, so each later sheet takes its step.
    ASSERT_TRUE(Wait([] { timers::Advance(10); }));

    const auto seen = SeenNow();
    ASSERT_EQ(seen.size(), content.sheets.size() - 1);
    std::set<std::string> expected;
    for (std::size_t i = 1; i < content.sheets.size(); ++i) {
        EXPECT_EQ(seen[i - 1].request.report, content.sheets[i].report.label);
        // Still nested in the title sheet's Teardown.
        EXPECT_EQ(seen[i - 1].names.front(), "TitlePage");
        EXPECT_EQ(seen[i - 1].names.size(), i + 1);
        expected.insert(pdfName(content.sheets[i].report.label));
    }
    EXPECT_EQ(filesIn(pdfFolder_), expected);
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0].response, 2);  // the title sheet's response
    EXPECT_TRUE(finished_[0].names.empty());
}

// Two chains at once, each with its own windows, previews and names.
TEST_F(PrintChain, TwoChainsRunSideBySide)
{
    const book::BookContent& content = book::BookC();
    std::mutex m;
    std::condition_variable cv;
    std::set<int> waiting;
    bool bothWaited = false;
    // Each chain's first preview waits until the other chain also shows one.
    Answer([](const std::string&) { return preview::Exit; },
           [&] {
               std::unique_lock lock(m);
               waiting.insert(rt::ThreadNumber());
               cv.notify_all();
               if (cv.wait_for(lock, std::chrono::seconds(10), [&] { return waiting.size() >= 2; }))
                   bothWaited = true;
           });
    Start(content, 2);
    ASSERT_TRUE(Wait());
    EXPECT_TRUE(bothWaited);
    std::map<int, std::vector<Seen>> byThread;
    for (const Seen& s : SeenNow())
        byThread[s.request.thread].push_back(s);
    ASSERT_EQ(byThread.size(), 2u);
    for (const auto& [thread, seen] : byThread) {
        SCOPED_TRACE(thread);
        ExpectNestedChain(seen, content);
    }
    ASSERT_EQ(finished_.size(), 2u);
    EXPECT_NE(finished_[0].thread, finished_[1].thread);
    for (const Finished& f : finished_)
        EXPECT_TRUE(f.names.empty());
}

// The deepest path, every sheet printed, on the 25,000-byte stack the frame asks for.
TEST_F(PrintChain, WholeBookPrintsOnTheProcedureStack)
{
    const book::BookContent& content = book::BookA();
    Answer([](const std::string&) { return preview::Print; });
    Start(content);
    ASSERT_TRUE(Wait());
    const auto seen = SeenNow();
    ExpectNestedChain(seen, content);
    std::set<std::string> expected;
    for (const std::string& label : labels(content))
        expected.insert(pdfName(label));
    EXPECT_EQ(filesIn(pdfFolder_), expected);
#ifndef QUILLERY_SANITIZED
    for (const Seen& s : seen)
        EXPECT_LE(s.stack, 32u * 1024u) << "the chain did not run on the small stack";
#endif
    EXPECT_TRUE(display_.Messages().empty());
}

// A folder that cannot take the PDF: the user is told for each sheet, and the chain
// goes on to its last sheet.
TEST_F(PrintChain, UnwritablePrinterFolderIsToldAndTheChainGoesOn)
{
    const std::filesystem::path blocker = folder_ / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    setenv(kPrintToPdfDirVariable, (blocker / "pdf").c_str(), 1);
    const book::BookContent& content = book::BookD();
    Answer([](const std::string&) { return preview::Print; });
    Start(content);
    ASSERT_TRUE(Wait());
    ExpectNestedChain(SeenNow(), content);
    const auto messages = display_.Messages();
    ASSERT_EQ(messages.size(), content.sheets.size());
    for (const MessageBoxRequest& m : messages) {
        EXPECT_EQ(m.caption, "Print");
        EXPECT_EQ(m.text.rfind("The sheet could not be printed.|", 0), 0u) << m.text;
    }
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_TRUE(finished_[0].names.empty());
}

// No printer on the system: the sheet is saved in the user's documents folder, else
// in the home folder, and the user is told where. Never in the current folder: that is
// the songs folder, here a read-only one (as root, which may write there anyway, the
// sheet must still not land there).
TEST_F(PrintChain, NoPrinterSavesThePdfAtHomeAndSaysWhere)
{
    struct Case {
        const char* name;
        const char* userDirs;   // $XDG_CONFIG_HOME/user-dirs.dirs; nullptr: none
        const char* made;       // folder made under the home folder; nullptr: none
        const char* savedIn;    // under the home folder, "" for the home folder itself;
                                // nullptr: not saved
    };
    const Case cases[] = {
        {"documents folder", nullptr, "Documents", "Documents"},
        {"documents folder the user named", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "Papers", "Papers"},
        {"no documents folder", nullptr, nullptr, ""},
        {"named documents folder missing", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "Documents", ""},
    };
    unsetenv(kPrintToPdfDirVariable);
    display_.UsePrinter(&noPrinter_);
    const book::BookContent& content = book::BookD();
    const std::string title = content.sheets.front().report.label;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path world = folder_ / "world";
        std::filesystem::remove_all(world);
        const std::filesystem::path home = world / "home";
        const std::filesystem::path config = world / "config";
        const std::filesystem::path songs = world / "songs";
        for (const auto& folder : {home, config, songs})
            std::filesystem::create_directories(folder);
        if (c.made)
            std::filesystem::create_directories(home / c.made);
        if (c.userDirs)
            std::ofstream(config / "user-dirs.dirs") << c.userDirs;
        std::filesystem::permissions(songs, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const std::size_t toldBefore = display_.Messages().size();
        bool ended = false;
        {
            ostest::ScopedEnv homeVariable("HOME", home.string());
            ostest::ScopedEnv configVariable("XDG_CONFIG_HOME", config.string());
            ostest::ScopedCwd cwd(songs.string());
            finished_.clear();
            Answer([&](const std::string& label) { return label == title ? preview::Print : preview::Exit; });
            Start(content);
            ended = Wait();
        }
        std::filesystem::permissions(songs, std::filesystem::perms::owner_all);
        ASSERT_TRUE(ended);
        EXPECT_TRUE(filesIn(songs).empty()) << "saved in the current folder";
        const std::filesystem::path folder = home / c.savedIn;
        EXPECT_EQ(filesIn(folder).count(pdfName(title)), 1u) << folder;
        const auto messages = display_.Messages();
        ASSERT_EQ(messages.size(), toldBefore + 1);
        EXPECT_NE(messages.back().text.find((folder / pdfName(title)).string()), std::string::npos)
            << messages.back().text;
    }
}

// No printer and no home folder either: the sheet is not printed, the user is told,
// and nothing is written to the current folder.
TEST_F(PrintChain, NoPrinterAndNoHomeFolderSavesNothing)
{
    unsetenv(kPrintToPdfDirVariable);
    display_.UsePrinter(&noPrinter_);
    const std::filesystem::path songs = folder_ / "songs";
    std::filesystem::create_directories(songs);
    const book::BookContent& content = book::BookD();
    const std::string title = content.sheets.front().report.label;
    {
        ostest::ScopedEnv homeVariable("HOME", (folder_ / "gone").string());
        ostest::ScopedEnv configVariable("XDG_CONFIG_HOME", (folder_ / "gone/.config").string());
        ostest::ScopedCwd cwd(songs.string());
        Answer([&](const std::string& label) { return label == title ? preview::Print : preview::Exit; });
        Start(content);
        ASSERT_TRUE(Wait());
    }
    EXPECT_TRUE(filesIn(songs).empty());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "gone")) << "the missing home folder was made";
    const auto messages = display_.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("The sheet could not be printed.|", 0), 0u) << messages[0].text;
}

// The real start: the frame's print button STARTs the title sheet on a new thread.
TEST_F(PrintChain, FramePrintButtonStartsTheChain)
{
    const book::BookContent& content = book::BookD();
    Answer([](const std::string&) { return preview::Exit; });
    ProgramHarness h;
    h.Display().UsePreviews(&previews_);
    h.Display().UsePrinter(&printer_);
    h.Run([&content] { return book::BookEntry(content); });
    WindowPtr frame = h.WaitForWindow(content.frame.label);
    ASSERT_NE(frame, nullptr);
    h.Press(frame, -14);
    ASSERT_TRUE(h.WaitUntil([&] {
        if (SeenNow().size() < content.sheets.size())
            return false;
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().structure == ProgressWindow::kStructure)
                return false;
        return true;
    }));
    const auto seen = SeenNow();
    ExpectNestedChain(seen, content);
    EXPECT_NE(seen.front().request.thread, frame->Owner());
    // Every progress window and preview of the chain stands over the frame that
    // started it, though the chain runs on a thread of its own.
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.request.report);
        EXPECT_EQ(s.progressOwner, frame->Id());
        EXPECT_EQ(s.request.window, frame->Id());
    }
    h.Close(frame);
    ASSERT_TRUE(h.WaitForExit());
    EXPECT_EQ(h.ExitCode(), 0);
}

}  // namespace

// The class library's Teardown: 0 once after Attach, 5 when torn down already or
// never attached to a process.
TEST(ReportControllerTeardown, ZeroOnceAfterAttachElseFive)
{
    struct Case {
        const char* name;
        bool attach;
        int first;
        int second;
    };
    const Case cases[] = {{"attached", true, 0, 5}, {"no process", false, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char value = 0;
        ProgressWindow progress("test$TEST001", &value);
        ReportController controller(progress);
        RecordProcessor process;
        Report report(ReportLayout{});
        PreviewController preview;
        if (c.attach)
            controller.Attach(process, report, preview);
        EXPECT_EQ(controller.Teardown(), c.first);
        EXPECT_EQ(controller.Teardown(), c.second);
    }
}
