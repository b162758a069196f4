// The real programs on an unkind machine: a standard stream whose reader has gone, a
// standard stream closed at start, a Turkish locale, no threads left to start, and a
// settings folder that takes no file. None of it ends a program before its time or
// hangs it; each ends as usual, with the user's drag setting back. Real processes: the
// built programs, and book A with a driver that acts as a user would (driven_book).

#include "support/DisplayServers.h"
#include "support/OsFixtures.h"
#include "support/Subprocess.h"
#include "support/ToneFile.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::Subprocess;
using Stream = Subprocess::Stream;
using testsupport::LinesWith;

constexpr auto kWithin = 30s;

bool TurkishLocaleAvailable()
{
    const locale_t turkish = newlocale(LC_ALL_MASK, "tr_TR.UTF-8", static_cast<locale_t>(nullptr));
    if (!turkish)
        return false;
    freelocale(turkish);
    return true;
}

// How a program is started.
struct Launch {
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    Stream input = Stream::Kept;
    Stream output = Stream::Kept;
    Stream errors = Stream::Kept;
    std::vector<std::string> before;  // put in front of the program (a command that starts it)
};

class Surroundings : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(output_.Path()); }

    // Starts `program` (a built program, or driven_book beside this test) in `folder_`
    // on the offscreen platform.
    std::unique_ptr<Subprocess> Start(const std::string& program, const Launch& run)
    {
        Subprocess::Options options;
        const bool driver = program.rfind("driven_", 0) == 0;
        options.argv = run.before;
        options.argv.push_back((driver ? testsupport::ProgramFolder() : std::string(QUILLERY_PROGRAM_DIR)) + "/" +
                               program);
        options.argv.insert(options.argv.end(), run.args.begin(), run.args.end());
        options.environment = {{"XDG_CONFIG_HOME", config_.Path()},
                               {"QT_QPA_PLATFORM", "offscreen"},
                               {"SDL_AUDIODRIVER", "dummy"}};
        for (const auto& [name, value] : run.environment)
            options.environment[name] = value;
        options.folder = folder_.Path();
        options.outputFolder = output_.Path();
        options.input = run.input;
        options.output = run.output;
        options.errors = run.errors;
        auto process = std::make_unique<Subprocess>(options);
        EXPECT_TRUE(process->Started()) << options.argv[0];
        return process;
    }

    // Waits for the end; the wait status, or nullopt (a failure said) when it hangs.
    static std::optional<int> Ended(Subprocess& process)
    {
        const std::optional<int> status = process.WaitForExit(kWithin);
        EXPECT_TRUE(status) << "still running after " << kWithin.count() << " s\n" << process.Errors();
        return status;
    }

    static void ExpectExit(Subprocess& process, int code)
    {
        if (const auto status = Ended(process)) {
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == code)
                << testsupport::DescribeStatus(*status) << "\n" << process.Errors();
        }
    }

    std::string SavedDrag() const { return testsupport::SavedDrag(config_.Path()); }

    ostest::TempDir config_;
    ostest::TempDir folder_;  // the programs' current folder
    ostest::TempDir output_;
};

// A standard stream whose reader has gone takes the lines written to it and ends
// nothing: the programs as built, whose "shown" goes to a broken standard output, and
// book A, whose missing song is said on a broken standard error while a page is open.
TEST_F(Surroundings, ABrokenPipeEndsNoProgram)
{
    for (const char* program : {"ardwenbk", "vorlane"}) {
        SCOPED_TRACE(program);
        std::filesystem::remove_all(config_.Path() + "/quillery");
        Launch run;
        run.environment["QUILLERY_EXIT_WHEN_SHOWN"] = "1";
        run.output = Stream::BrokenPipe;
        auto process = Start(program, run);
        ExpectExit(*process, 0);
        EXPECT_EQ(SavedDrag(), "1") << "dragging back on";
    }

    std::filesystem::remove_all(config_.Path() + "/quillery");
    Launch run;
    run.args = {"try-page1"};
    run.errors = Stream::BrokenPipe;
    auto book = Start("driven_book", run);
    ASSERT_TRUE(book->WaitForLine("ready", kWithin)) << "the page tried its song and the book goes on";
    // The switch-off is saved by a thread of its own, maybe after "ready".
    EXPECT_TRUE(book->WaitUntil([this] { return SavedDrag() == "0"; }, kWithin))
        << "dragging off while the book runs";
    ASSERT_TRUE(book->Signal(SIGTERM));
    ExpectExit(*book, 0);
    EXPECT_EQ(SavedDrag(), "1") << "dragging back on";
}

// Started with standard streams closed, a program on a real X server gets /dev/null
// for them, not its display connection: "shown" written to standard output reaches
// nobody, and the program ends by itself instead of waiting forever for an answer
// from the X server.
TEST_F(Surroundings, ClosedStandardStreamsAreNeverTheDisplayConnection)
{
    SKIP_ON_A_REAL_DISPLAY_UNDER_SANITIZERS();
    testsupport::Xvfb x;
    SKIP_WITHOUT_XVFB(x);
    const std::map<std::string, std::string> onX = {
        {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", x.Display()}, {"QUILLERY_EXIT_WHEN_SHOWN", "1"}};
    const struct {
        const char* name;
        Stream input, output, errors;
    } cases[] = {
        {"output closed", Stream::Kept, Stream::Closed, Stream::Kept},
        {"errors closed", Stream::Kept, Stream::Kept, Stream::Closed},
        {"all three closed", Stream::Closed, Stream::Closed, Stream::Closed},
    };
    for (const char* program : {"ardwenbk", "vorlane"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program) + ", " + c.name);
            std::filesystem::remove_all(config_.Path() + "/quillery");
            Launch run;
            run.environment = onX;
            run.input = c.input;
            run.output = c.output;
            run.errors = c.errors;
            auto process = Start(program, run);
            ExpectExit(*process, 0);
            EXPECT_EQ(SavedDrag(), "1") << "dragging back on";
        }
    }

    // While it runs, its standard output is /dev/null.
    std::filesystem::remove_all(config_.Path() + "/quillery");
    Launch run;
    run.environment = {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", x.Display()}};
    run.output = Stream::Closed;
    auto book = Start("driven_book", run);
    ASSERT_TRUE(book->WaitUntil([this] { return SavedDrag() == "0"; }, kWithin)) << book->Errors();
    const std::string fd1 = "/proc/" + std::to_string(book->Pid()) + "/fd/1";
    EXPECT_EQ(std::filesystem::read_symlink(fd1).string(), "/dev/null");
    ASSERT_TRUE(book->Signal(SIGTERM));
    ExpectExit(*book, 0);
}

// In a Turkish locale ("i" is not the small "I" there) every picture of the book is
// found, its songs are found in whatever letter case they are on the disc, and the
// programs as built say nothing of a missing picture.
TEST_F(Surroundings, TurkishLocaleLosesNoPictureAndNoSong)
{
    if (!TurkishLocaleAvailable())
        GTEST_SKIP() << "the locale tr_TR.UTF-8 is not installed (scripts/install-deps makes it, as root)";
    const std::map<std::string, std::string> turkish = {{"LANG", "tr_TR.UTF-8"}, {"LC_ALL", "tr_TR.UTF-8"}};
    ASSERT_TRUE(testsupport::MakeToneMp3(folder_ / "ARDW1.MP3", 0.3, 440));
    Launch run;
    run.environment = turkish;
    run.args = {"pictures", "page"};
    auto book = Start("driven_book", run);
    ASSERT_TRUE(book->WaitForLine("ready", kWithin)) << "page 1 played its song\n" << book->Errors();
    const auto counts = LinesWith(book->Output(), "pictures:");
    ASSERT_EQ(counts.size(), 1u) << book->Output();
    EXPECT_NE(counts[0].find(" read, 0 missing"), std::string::npos) << counts[0] << "\n" << book->Errors();
    EXPECT_EQ(counts[0].find("pictures: 0 read"), std::string::npos) << counts[0];
    ASSERT_TRUE(book->Signal(SIGTERM));
    ExpectExit(*book, 0);

    for (const char* program : {"ardwenbk", "vorlane"}) {
        SCOPED_TRACE(program);
        Launch shown;
        shown.environment = turkish;
        shown.environment["QUILLERY_EXIT_WHEN_SHOWN"] = "1";
        auto process = Start(program, shown);
        ExpectExit(*process, 0);
        EXPECT_EQ(LinesWith(process->Errors(), "pictures/"), std::vector<std::string>{}) << process->Errors();
    }
}

// With a real limit on the user's processes and threads (RLIMIT_NPROC, which the
// kernel does not hold root to: the program runs as "nobody", whom nothing else here
// runs as), every thread the book starts is refused in turn as the limit is raised
// from 1. No run aborts: the refusals are said, and each run ends with exit code 0
// (1 when not even the program's own thread could start), with dragging never left
// off. One exception is Qt's: its smooth picture scaling hands parts of the work to
// threads of its own and waits for them, forever when they could not start; such a
// run (Qt says "Thread creation error") is ended with SIGTERM, and still leaves
// dragging on. One of the runs switches dragging off without its writer thread, shows
// its window and switches dragging back on.
TEST_F(Surroundings, NoThreadLeftAbortsNothing)
{
#if defined(QUILLERY_SANITIZED)
    GTEST_SKIP() << "the sanitizers' runtimes need threads of their own, which the limit refuses";
#endif
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the book as an unprivileged user whose processes the limit counts";
    for (const std::string& folder : {config_.Path(), folder_.Path()}) {
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    }
    bool savedInPlace = false;
    bool ranInFull = false;
    for (int limit = 1; limit <= 16 && !ranInFull; ++limit) {
        SCOPED_TRACE("RLIMIT_NPROC " + std::to_string(limit));
        std::filesystem::remove_all(config_.Path() + "/quillery");
        Launch run;
        run.before = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                      "/usr/bin/prlimit", "--nproc=" + std::to_string(limit), "--"};
        run.environment = {{"QUILLERY_EXIT_WHEN_SHOWN", "1"}, {"HOME", folder_.Path()}};
        auto book = Start("ardwenbk", run);
        std::optional<int> status = book->WaitForExit(15s);
        if (!status) {
            EXPECT_FALSE(LinesWith(book->Errors(), "QThread::start: Thread creation error").empty())
                << "hangs with Qt's threads all started\n" << book->Errors();
            book->Signal(SIGTERM);
            status = Ended(*book);
            if (!status)
                continue;
        }
        const std::string errors = book->Errors();
        EXPECT_EQ(errors.find("terminate called"), std::string::npos) << errors;
        EXPECT_FALSE(WIFSIGNALED(*status) && WTERMSIG(*status) != SIGTERM) << testsupport::DescribeStatus(*status) << "\n" << errors;
        EXPECT_NE(SavedDrag(), "0") << "dragging is not left off\n" << errors;
        const auto refusals = LinesWith(errors, "cannot start");
        for (const std::string& line : refusals)
            EXPECT_EQ(line.rfind("ardwenbk: cannot start ", 0), 0u) << line;
        if (WIFEXITED(*status) && WEXITSTATUS(*status) == 1) {
            EXPECT_FALSE(LinesWith(errors, "ardwenbk: cannot start the program: Resource temporarily unavailable")
                             .empty())
                << errors;
        } else if (WIFEXITED(*status)) {
            EXPECT_EQ(WEXITSTATUS(*status), 0) << errors;
        }
        // Switched off without the writer thread, the window shown, and back on.
        if (!LinesWith(errors, "cannot start the thread that saves the drag setting").empty() &&
            book->Output() == "shown\n" && SavedDrag() == "1")
            savedInPlace = true;
        ranInFull = WIFEXITED(*status) && WEXITSTATUS(*status) == 0 && refusals.empty() &&
                    book->Output() == "shown\n";
    }
    EXPECT_TRUE(savedInPlace) << "no limit left the writer thread out while the book ran";
    EXPECT_TRUE(ranInFull) << "no limit was high enough for a run without refusals";
}

// A settings folder that takes no file: the programs end as usual, and say once for
// each file that it was not saved, and why.
TEST_F(Surroundings, SettingsThatCannotBeSavedAreSaidOncePerFile)
{
    for (const auto& [program, ini] : {std::pair{"ardwenbk", "ardwenbk.INI"}, std::pair{"vorlane", "vorlane.INI"}}) {
        SCOPED_TRACE(program);
        // Folders where the two files should be.
        const std::string settings = config_.Path() + "/quillery";
        std::filesystem::remove_all(settings);
        std::filesystem::create_directories(settings + "/" + ini);
        std::filesystem::create_directories(settings + "/desktop.ini");
        Launch run;
        run.environment["QUILLERY_EXIT_WHEN_SHOWN"] = "1";
        auto process = Start(program, run);
        ExpectExit(*process, 0);
        const std::string errors = process->Errors();
        EXPECT_EQ(LinesWith(errors, "not saved"),
                  (std::vector<std::string>{std::string(program) + ": " + settings + "/desktop.ini not saved: Is a directory",
                                            std::string(program) + ": " + settings + "/" + ini +
                                                " not saved: Is a directory"}))
            << errors;
    }

    // The settings folder's place is taken by a file: nothing can be made under it.
    ostest::WriteFile(config_ / "file", "x");
    Launch run;
    run.environment = {{"QUILLERY_EXIT_WHEN_SHOWN", "1"}, {"XDG_CONFIG_HOME", config_ / "file"}};
    auto book = Start("ardwenbk", run);
    ExpectExit(*book, 0);
    const std::string notAFolder = " not saved: " + config_ / "file" + " is not a folder";
    EXPECT_EQ(LinesWith(book->Errors(), "not saved"),
              (std::vector<std::string>{"ardwenbk: " + config_ / "file/quillery/desktop.ini" + notAFolder,
                                        "ardwenbk: " + config_ / "file/quillery/ardwenbk.INI" + notAFolder}))
        << book->Errors();
    EXPECT_EQ(ostest::ReadFile(config_ / "file"), "x");
}

}  // namespace
