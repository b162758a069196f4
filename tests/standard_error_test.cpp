// A word on standard error when something is missing, from the real programs: a book
// started in a folder without its songs names each missing song once, with the folder
// it looked in; the menu's book button with no book beside it or on PATH names the
// book and where it looked; a program with no display says so in one line and ends
// with exit code 1 instead of Qt's abort. The windows stay as they are: nothing of
// this shows on the screen. Real processes: the built programs, and book A and the
// menu with drivers that press their buttons (driven_book, driven_menu).

#include "support/OsFixtures.h"
#include "support/Subprocess.h"
#include "support/ToneFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::Subprocess;

constexpr auto kWithin = 30s;

// The lines of `text` that hold `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos)
            lines.push_back(line);
    return lines;
}

class StandardError : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(output_.Path()); }

    // Starts `program` (a built program, or a driver beside this test) in `folder_`,
    // on the offscreen platform, with `environment` added and the variables `unset`
    // (of ours and of those defaults) left out.
    std::unique_ptr<Subprocess> Start(const std::string& program, const std::vector<std::string>& args = {},
                                      const std::map<std::string, std::string>& environment = {},
                                      const std::vector<std::string>& unset = {})
    {
        Subprocess::Options options;
        const bool driver = program.rfind("driven_", 0) == 0;
        options.argv = {(driver ? testsupport::ProgramFolder() : std::string(QUILLERY_PROGRAM_DIR)) + "/" + program};
        options.argv.insert(options.argv.end(), args.begin(), args.end());
        options.environment = {{"XDG_CONFIG_HOME", config_.Path()},
                               {"QT_QPA_PLATFORM", "offscreen"},
                               {"SDL_AUDIODRIVER", "dummy"}};
        for (const std::string& name : unset)
            options.environment.erase(name);
        for (const auto& [name, value] : environment)
            options.environment[name] = value;
        options.unset = unset;
        options.folder = folder_.Path();
        options.outputFolder = output_.Path();
        auto process = std::make_unique<Subprocess>(options);
        EXPECT_TRUE(process->Started()) << options.argv[0];
        return process;
    }

    // Waits for the end and expects `code`.
    static void ExpectExit(Subprocess& process, int code)
    {
        const std::optional<int> status = process.WaitForExit(kWithin);
        ASSERT_TRUE(status) << "still running\n" << process.Errors();
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == code)
            << testsupport::DescribeStatus(*status) << "\n" << process.Errors();
    }

    ostest::TempDir config_;
    ostest::TempDir folder_;  // the current folder of the programs
    ostest::TempDir output_;
};

// Started where its songs are not, a book says which song it looked for in which
// folder: once per song, however often its page plays it. A song that is there in
// other letters is no missing song.
TEST_F(StandardError, BookNamesEachMissingSongOnceWithTheFolder)
{
    ASSERT_TRUE(testsupport::MakeToneMp3(folder_ / "ARDW2.MP3", 0.3, 440));
    auto book = Start("driven_book", {"try-page1", "try-page2", "try-page1", "try-page2"});
    ASSERT_TRUE(book->WaitForLine("ready", kWithin)) << book->Errors();
    ASSERT_TRUE(book->Signal(SIGTERM));
    ExpectExit(*book, 0);

    const std::string errors = book->Errors();
    const std::string folder = std::filesystem::canonical(folder_.Path()).string();
    EXPECT_EQ(LinesWith(errors, "song file"),
              std::vector<std::string>{"driven_book: song file \"Ardw1.mp3\" not found in the current folder " + folder})
        << errors;
}

// The menu's book buttons start the books from beside the menu, else from PATH. A book
// in neither place is not started, as before, and each press names it and where it
// was looked for; a book found on PATH is started and nothing is said of it.
TEST_F(StandardError, MenuNamesABookItCannotFindAndWhereItLooked)
{
    const std::string besideMenu = testsupport::ProgramFolder();  // where driven_menu is; no book there
    ostest::TempDir path;
    ostest::WriteScript(path / "bellmoorbk", ": > \"$0.ran\"\n");  // no PATH for touch
    const std::string ardwenMissing = "driven_menu: cannot start program \"ardwenbk.exe\" (or \"ardwenbk\"): not found "
                                      "beside this program in " + besideMenu + " nor on PATH (" + path.Path() + ")";

    // Ardwen twice, then Bellmoor.
    auto menu = Start("driven_menu", {"18", "18", "20"}, {{"PATH", path.Path()}});
    ExpectExit(*menu, 0);

    const std::string errors = menu->Errors();
    EXPECT_EQ(LinesWith(errors, "cannot start"), (std::vector<std::string>{ardwenMissing, ardwenMissing})) << errors;
    const auto deadline = std::chrono::steady_clock::now() + kWithin;
    while (!std::filesystem::exists(path / "bellmoorbk.ran") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(std::filesystem::exists(path / "bellmoorbk.ran")) << "the book on PATH was not started";
}

// With no display, or no platform of Qt's that starts, a program says so in one line
// and ends with exit code 1 (Qt alone would abort it: exit 134). A platform that needs
// no display still runs.
TEST_F(StandardError, NoDisplayIsOneLineAndExitCodeOne)
{
    const std::string noX = ":" + std::to_string(ostest::UnusedXDisplay());
    const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"};
    const struct {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string said;  // "": runs, shows its window and ends by itself
    } cases[] = {
        {"nothing set", {}, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it from a desktop session"},
        {"no X server", {{"DISPLAY", noX}}, "no display: the X display \"" + noX + "\" cannot be opened"},
        {"no Wayland compositor", {{"WAYLAND_DISPLAY", "wayland-gone"}, {"XDG_RUNTIME_DIR", folder_.Path()}},
         "no display: the Wayland display \"wayland-gone\" cannot be reached"},
        {"xcb chosen", {{"QT_QPA_PLATFORM", "xcb"}}, "no display: DISPLAY is not set"},
        {"a platform Qt does not have", {{"QT_QPA_PLATFORM", "nosuch"}},
         "no display: Qt's platform \"nosuch\" did not start"},
        {"offscreen chosen", {{"QT_QPA_PLATFORM", "offscreen"}, {"QUILLERY_EXIT_WHEN_SHOWN", "1"}}, ""},
    };
    for (const char* program : {"ardwenbk", "vorlane"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program) + ", " + c.name);
            auto process = Start(program, {}, c.environment, noDisplay);
            ExpectExit(*process, c.said.empty() ? 0 : 1);
            if (c.said.empty())
                EXPECT_TRUE(LinesWith(process->Errors(), "display").empty()) << process->Errors();
            else
                EXPECT_EQ(process->Errors(), std::string(program) + ": " + c.said + "\n");
        }
    }
}

}  // namespace
