// Programs asked to end from outside (a session log-out's SIGTERM, Ctrl+C's SIGINT, a
// closed terminal's SIGHUP) end as if the user had closed the main window: the drag
// setting back on, the INI file written, exit code 0, within a second. Real
// processes: the built programs, and book A with a driver that opens pages and the
// print preview first (driven_book).

#include "support/OsFixtures.h"
#include "support/Subprocess.h"
#include "support/ToneFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::Subprocess;

#if defined(QUILLERY_SANITIZED)
// The sanitizers' own start and end of a process take seconds.
constexpr auto kEndWithin = 10s;
#else
// Well under the 3 s after which a program that has not ended is ended at once, so a
// test can still tell the orderly end from that one; a loaded machine needs the room.
constexpr auto kEndWithin = 2s;
#endif
constexpr auto kReadyWithin = 30s;

class EndSignals : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::MakeToneMp3(songs_.Path() + "/Ardw1.mp3", 0.3, 440));
        std::filesystem::create_directories(output_.Path());
    }

    std::unique_ptr<Subprocess> Start(const std::string& program, const std::vector<std::string>& steps = {},
                                      const std::map<std::string, std::string>& environment = {})
    {
        Subprocess::Options options;
        // The programs as built are in the build's program folder; driven_book is a
        // test program, beside this one.
        const std::string folder = program == "driven_book" ? testsupport::ProgramFolder() : QUILLERY_PROGRAM_DIR;
        options.argv = {folder + "/" + program};
        options.argv.insert(options.argv.end(), steps.begin(), steps.end());
        options.environment = {{"XDG_CONFIG_HOME", config_.Path()},
                               {"QT_QPA_PLATFORM", "offscreen"},
                               {"SDL_AUDIODRIVER", "dummy"}};
        options.environment.insert(environment.begin(), environment.end());
        options.folder = songs_.Path();
        options.outputFolder = output_.Path();
        auto process = std::make_unique<Subprocess>(options);
        EXPECT_TRUE(process->Started()) << options.argv[0];
        return process;
    }

    // The saved drag flag: "1", "0", or "" when none is saved.
    std::string SavedDrag() const { return testsupport::SavedDrag(config_.Path()); }

    std::string Profile() const { return ostest::ReadFile(config_.Path() + "/quillery/desktop.ini").value_or(""); }

    // Waits until the condition holds; false when the process ends or time runs out.
    static bool WaitUntil(Subprocess& process, const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kReadyWithin;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline || process.WaitForExit(10ms))
                return false;
        }
        return true;
    }

    bool WaitForDragOff(Subprocess& process) const
    {
        return WaitUntil(process, [this] { return SavedDrag() == "0"; });
    }

    // Whether the profile says this process switched dragging off.
    bool MarkedOffBy(const Subprocess& process) const
    {
        return Profile().find("DragSwitchedOffBy=" + std::to_string(process.Pid()) + " ") != std::string::npos;
    }

    // driven_book with its first profile flush held until ReleaseSave().
    std::unique_ptr<Subprocess> StartWithSlowSave(const std::map<std::string, std::string>& environment = {})
    {
        EXPECT_EQ(::mkfifo(HoldFifo().c_str(), 0600), 0);
        auto withHold = environment;
        withHold["DRIVEN_HOLD_SAVE"] = HoldFifo();
        return Start("driven_book", {}, withHold);
    }
    std::string HoldFifo() const { return output_.Path() + "/hold-save"; }
    // The held flush goes on (the FIFO opened for writing and closed).
    bool ReleaseSave(Subprocess& process) const
    {
        int fd = -1;
        WaitUntil(process, [&] { return (fd = ::open(HoldFifo().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; });
        return fd >= 0 && ::close(fd) == 0;
    }

    // Ends a program with SIGTERM and expects exit code 0 in time.
    void ExpectEndsOnTerm(Subprocess& process)
    {
        ASSERT_TRUE(process.Signal(SIGTERM));
        const std::optional<int> status = process.WaitForExit(kEndWithin);
        ASSERT_TRUE(status) << "still running after SIGTERM\n" << process.Errors();
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << testsupport::DescribeStatus(*status) << "\n" << process.Errors();
    }

    // The INI file as the program wrote it: in the current folder, or in the
    // program's own folder under the XDG config folder.
    std::optional<std::string> Ini(const std::string& name) const
    {
        if (auto bytes = ostest::ReadFile(songs_.Path() + "/" + name))
            return bytes;
        return ostest::ReadFile(config_.Path() + "/quillery/" + name);
    }

    // Sends the signal and expects the orderly end: code 0 in time, the drag setting
    // back on, the INI bookkeeping written.
    void ExpectOrderlyEnd(Subprocess& process, int signal, const std::string& iniName)
    {
        ASSERT_TRUE(WaitForDragOff(process)) << "the program switched dragging off while it runs";
        ASSERT_TRUE(process.Signal(signal));
        const std::optional<int> status = process.WaitForExit(kEndWithin);
        ASSERT_TRUE(status) << "still running " << kEndWithin.count() << " s after " << strsignal(signal)
                            << "\n" << process.Errors();
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << testsupport::DescribeStatus(*status) << "\n" << process.Errors();
        EXPECT_EQ(SavedDrag(), "1") << "dragging back on";
        const auto ini = Ini(iniName);
        ASSERT_TRUE(ini) << iniName << " not written";
        EXPECT_NE(ini->find("[__Dont_Touch_Me__]"), std::string::npos) << *ini;
        EXPECT_NE(ini->find("Sectors=0"), std::string::npos) << *ini;
    }

    ostest::TempDir config_;
    ostest::TempDir songs_;
    ostest::TempDir output_;
};

struct DrivenCase {
    const char* name;
    std::vector<std::string> steps;
    int signal;
    friend void PrintTo(const DrivenCase& c, std::ostream* out) { *out << c.name; }
};

class EndSignalsDriven : public EndSignals, public ::testing::WithParamInterface<DrivenCase> {};

TEST_P(EndSignalsDriven, EndInOrder)
{
    auto book = Start("driven_book", GetParam().steps);
    ASSERT_TRUE(book->WaitForLine("ready", kReadyWithin)) << book->Errors();
    ExpectOrderlyEnd(*book, GetParam().signal, "ardwenbk.INI");
}

INSTANTIATE_TEST_SUITE_P(
    Book, EndSignalsDriven,
    ::testing::Values(DrivenCase{"TermBeforeAnySong", {}, SIGTERM},
                      DrivenCase{"TermAfterASong", {"page", "song-ended"}, SIGTERM},
                      DrivenCase{"TermDuringThePrintPreview", {"print"}, SIGTERM},
                      DrivenCase{"IntWithPagesOpenAfterSongs", {"page", "page", "page", "song-ended"}, SIGINT},
                      DrivenCase{"HupWhileASongPlaysAndThePreviewShows", {"print", "page"}, SIGHUP}),
    [](const auto& info) { return std::string(info.param.name); });

// The programs as built, asked to end as soon as they have set up.
TEST_F(EndSignals, TheBuiltProgramsEndInOrder)
{
    for (const auto& [program, ini] : {std::pair{"ardwenbk", "ardwenbk.INI"}, std::pair{"vorlane", "vorlane.INI"}}) {
        SCOPED_TRACE(program);
        std::filesystem::remove(config_.Path() + "/quillery/desktop.ini");
        auto process = Start(program);
        ASSERT_TRUE(WaitForDragOff(*process)) << process->Errors();
        ExpectOrderlyEnd(*process, SIGTERM, ini);
    }
}

// An end that hangs is cut short a few seconds after the signal, and one more signal
// cuts it short at once; either way dragging goes back on.
TEST_F(EndSignals, AnEndThatHangsIsCutShort)
{
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "second signal" : "grace time");
        std::filesystem::remove(config_.Path() + "/quillery/desktop.ini");
        auto stuck = Start("driven_book", {"stuck"});
        ASSERT_TRUE(stuck->WaitForLine("ready", kReadyWithin)) << stuck->Errors();
        ASSERT_TRUE(WaitForDragOff(*stuck));
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE(stuck->Signal(SIGTERM));
        if (again) {
            ASSERT_FALSE(stuck->WaitForExit(200ms)) << "the first signal asks; it does not kill";
            ASSERT_TRUE(stuck->Signal(SIGINT));
        }
        const std::optional<int> status = stuck->WaitForExit(again ? kEndWithin : 3s + kEndWithin);
        ASSERT_TRUE(status) << "a hanging end must be cut short";
        const auto took = std::chrono::steady_clock::now() - sent;
        EXPECT_TRUE(WIFSIGNALED(*status)) << testsupport::DescribeStatus(*status);
        if (again)
            EXPECT_EQ(WTERMSIG(*status), SIGINT);
        else
            EXPECT_GE(took, 2500ms) << "the orderly end had its few seconds";
        EXPECT_EQ(SavedDrag(), "1");
    }
}

// When the display's connection breaks, Qt ends the process with exit(1); the drag
// setting still goes back on.
TEST_F(EndSignals, DragSettingIsRestoredWhenTheDisplayGoes)
{
    auto book = Start("driven_book", {"page", "lose-display"});
    ASSERT_TRUE(book->WaitForLine("ready", kReadyWithin)) << book->Errors();
    const std::optional<int> status = book->WaitForExit(kReadyWithin);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << testsupport::DescribeStatus(*status);
    EXPECT_EQ(SavedDrag(), "1");
}

// A program killed outright (SIGKILL, the power gone) cannot switch dragging on
// again; the next start sees that the process which switched it off is gone, puts the
// user's setting back, and its own ordinary end leaves it on.
TEST_F(EndSignals, AKilledProgramDoesNotLeaveDraggingOffForGood)
{
    auto killed = Start("ardwenbk");
    ASSERT_TRUE(WaitForDragOff(*killed)) << killed->Errors();
    ASSERT_TRUE(killed->Signal(SIGKILL));
    ASSERT_TRUE(killed->WaitForExit(kEndWithin));
    ASSERT_TRUE(MarkedOffBy(*killed)) << Profile();

    auto next = Start("ardwenbk");
    ASSERT_TRUE(WaitUntil(*next, [&] { return MarkedOffBy(*next); })) << Profile() << next->Errors();
    ExpectOrderlyEnd(*next, SIGTERM, "ardwenbk.INI");
    EXPECT_EQ(Profile().find("DragSwitchedOffBy"), std::string::npos) << Profile();
}

// Two programs at once: the first switches dragging off, the second finds it off and
// leaves it be. Whichever ends first, the user's setting is back at the end.
class EndSignalsTwoPrograms : public EndSignals, public ::testing::WithParamInterface<bool> {};

TEST_P(EndSignalsTwoPrograms, EndWithTheUsersSetting)
{
    const bool firstEndsFirst = GetParam();
    auto first = Start("ardwenbk");
    ASSERT_TRUE(WaitForDragOff(*first)) << first->Errors();
    auto second = Start("driven_book");
    ASSERT_TRUE(second->WaitForLine("ready", kReadyWithin)) << second->Errors();
    EXPECT_TRUE(MarkedOffBy(*first)) << "the second program left the first one's switch-off alone\n" << Profile();

    ExpectEndsOnTerm(firstEndsFirst ? *first : *second);
    EXPECT_EQ(SavedDrag(), firstEndsFirst ? "1" : "0");
    ExpectEndsOnTerm(firstEndsFirst ? *second : *first);
    EXPECT_EQ(SavedDrag(), "1");
}

INSTANTIATE_TEST_SUITE_P(Order, EndSignalsTwoPrograms, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FirstEndsFirst" : "SecondEndsFirst"; });

// A disk slow to flush: the switch-off at start is still being flushed when the
// program ends. The end switches dragging on and writes the INI file without waiting
// for it, the process ends once the flush is over, and the switch-off, outdated by
// then, never lands.
struct SlowSaveCase {
    const char* name;
    bool endsWhenShown;  // else SIGTERM once it is ready
    friend void PrintTo(const SlowSaveCase& c, std::ostream* out) { *out << c.name; }
};

class EndSignalsSlowSave : public EndSignals, public ::testing::WithParamInterface<SlowSaveCase> {};

TEST_P(EndSignalsSlowSave, EndLeavesDraggingOn)
{
    const std::string on = "; the family's own\n[Desktop]\nDragFullWindows=1\n";
    ostest::WriteFile(config_.Path() + "/quillery/desktop.ini", on);
    std::map<std::string, std::string> environment;
    if (GetParam().endsWhenShown)
        environment["QUILLERY_EXIT_WHEN_SHOWN"] = "1";
    auto book = StartWithSlowSave(environment);
    if (!GetParam().endsWhenShown) {
        ASSERT_TRUE(book->WaitForLine("ready", kReadyWithin)) << book->Errors();
        ASSERT_EQ(Profile(), on) << "the switch-off is still being flushed";
        ASSERT_TRUE(book->Signal(SIGTERM));
    }
    ASSERT_TRUE(WaitUntil(*book, [this] { return Ini("ardwenbk.INI").has_value(); })) << book->Errors();
    EXPECT_EQ(Profile(), on);
    ASSERT_TRUE(ReleaseSave(*book));
    const std::optional<int> status = book->WaitForExit(kEndWithin);
    ASSERT_TRUE(status) << book->Errors();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << testsupport::DescribeStatus(*status) << "\n" << book->Errors();
    EXPECT_EQ(Profile(), on);
    EXPECT_EQ(ostest::FileNames(config_.Path() + "/quillery"), (std::vector<std::string>{"ardwenbk.INI", "desktop.ini"}))
        << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Ends, EndSignalsSlowSave,
                         ::testing::Values(SlowSaveCase{"AsSoonAsTheWindowShows", true},
                                           SlowSaveCase{"TermDuringTheSave", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second program started while the first one's switch-off is still being flushed
// finds dragging on, and switches it off as its own; both end with it on.
TEST_F(EndSignals, ASecondProgramDuringASlowSave)
{
    auto slow = StartWithSlowSave();
    ASSERT_TRUE(slow->WaitForLine("ready", kReadyWithin)) << slow->Errors();
    auto menu = Start("vorlane");
    ASSERT_TRUE(WaitUntil(*menu, [&] { return MarkedOffBy(*menu); })) << Profile() << menu->Errors();

    ASSERT_TRUE(slow->Signal(SIGTERM));
    ASSERT_TRUE(WaitUntil(*slow, [this] { return Ini("ardwenbk.INI").has_value(); })) << slow->Errors();
    ASSERT_TRUE(ReleaseSave(*slow));
    const std::optional<int> status = slow->WaitForExit(kEndWithin);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << slow->Errors();
    EXPECT_EQ(SavedDrag(), "1");

    ExpectEndsOnTerm(*menu);
    EXPECT_EQ(SavedDrag(), "1");
    EXPECT_EQ(Profile().find("DragSwitchedOffBy"), std::string::npos) << Profile();
}

}  // namespace
