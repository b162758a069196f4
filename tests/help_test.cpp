// The help operation: the named help file, found in the current folder, opened
// through the opener program (a fake here).

#include "platform/contract/Types.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/Shell.h"
#include "platform/runtime/Help.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace std::chrono_literals;

// Fixture for the help tests. It writes a fake opener program into a temporary folder and points
// the platform at it. It also makes that folder the current folder, which is where `ShowHelp`
// looks for the named help file.
class Help : public ::testing::Test {
protected:
    Help()
    {
        // The fake opener writes each of its arguments, each ending in a NUL byte, into `record`.
        // It exits with `FAKE_EXIT`, or 0 when that variable is unset, so each row can choose
        // whether the opening succeeds.
        ostest::WriteScript(dir / "opener", "printf '%s\\0' \"$@\" > '" + record + "'\nexit ${FAKE_EXIT:-0}\n");
        SetOpenerForTest(dir / "opener");
    }
    // Clears the help file and the opener so the next test starts with neither. It then waits up
    // to 20 seconds for every started child process to end.
    ~Help() override
    {
        help::SetHelpFile("", "");
        SetOpenerForTest("");
        EXPECT_TRUE(ChildProcess::WaitForAll(20s));
    }

    // An absent record file means the opener never ran, and that reads as an empty list.
    std::vector<std::string> Opened() const
    {
        const auto bytes = ostest::ReadFile(record);
        return bytes ? ostest::SplitRecord(*bytes) : std::vector<std::string>{};
    }

    // Members are built in declaration order, so `dir` must come first: `record` and `cwd` are
    // both taken from it.
    ostest::TempDir dir;
    const std::string record = dir / "record";
    ostest::ScopedCwd cwd{dir.Path()};
};

TEST_F(Help, EveryHelpActionOpensTheNamedFileFromTheCurrentFolder)
{
    ostest::WriteFile(dir / "bookhelp.hlp", "help");
    help::SetHelpFile("bookhelp.hlp", "");
    for (int action : {stdaction::HelpContents, stdaction::HelpOnHelp, stdaction::HelpSearch, stdaction::HelpProgram}) {
        // Removing the record before each action means the check below sees only that action's
        // opening.
        std::filesystem::remove(record);
        const auto result = help::ShowHelp(action);
        EXPECT_TRUE(result.Ok()) << action;
        // A successful opening reports a shell code above 32.
        EXPECT_GT(result.shellCode, 32u);
        EXPECT_EQ(Opened(), std::vector<std::string>{dir / "bookhelp.hlp"}) << action;
    }
}

// A help file copied from a disc in capitals is found as the original platform found it.
TEST_F(Help, TheHelpFileIsFoundInAnyLetterCase)
{
    ostest::WriteFile(dir / "BOOKHELP.HLP", "help");
    help::SetHelpFile("bookhelp.hlp", "");
    EXPECT_TRUE(help::ShowHelp(stdaction::HelpContents).Ok());
    EXPECT_EQ(Opened(), std::vector<std::string>{dir / "BOOKHELP.HLP"});
}

TEST_F(Help, FailuresAreReportedAndNothingIsShown)
{
    const struct {
        const char* name;
        const char* helpFile;
        int action;
        const char* fakeExit;
        help::HelpStatus status;
        std::uint32_t shellCode;
    } rows[] = {
        {"NoneNamed", "", stdaction::HelpContents, "0", help::HelpStatus::NoHelpFile, 0},
        {"FileMissing", "missing.hlp", stdaction::HelpContents, "0", help::HelpStatus::FileMissing, 0},
        {"FolderNotFile", "sub", stdaction::HelpContents, "0", help::HelpStatus::FileMissing, 0},
        {"NotAHelpAction", "bookhelp.hlp", stdaction::Close, "0", help::HelpStatus::UnknownAction, 0},
        {"NoViewer", "bookhelp.hlp", stdaction::HelpContents, "3", help::HelpStatus::OpenFailed, kShellNoAssociation},
    };
    ostest::WriteFile(dir / "bookhelp.hlp", "help");
    // A folder named like the help file does not count as a help file, as the FolderNotFile row
    // shows.
    std::filesystem::create_directory(dir / "sub");
    for (const auto& row : rows) {
        std::filesystem::remove(record);
        // The exit code applies to this row only. Exit 3 from the fake opener comes back as
        // `OpenFailed` with `kShellNoAssociation`.
        ostest::ScopedEnv exitCode("FAKE_EXIT", row.fakeExit);
        help::SetHelpFile(row.helpFile, "");
        const auto result = help::ShowHelp(row.action);
        EXPECT_EQ(result.status, row.status) << row.name;
        EXPECT_FALSE(result.Ok()) << row.name;
        EXPECT_EQ(result.shellCode, row.shellCode) << row.name;
        // Only an `OpenFailed` row got as far as starting the opener, so only those rows may leave
        // a record.
        if (row.status != help::HelpStatus::OpenFailed) {
            EXPECT_TRUE(Opened().empty()) << row.name << ": the viewer was started";
        }
    }
}

TEST_F(Help, KeepsTheNameAndTopic)
{
    help::SetHelpFile("bookhelp.hlp", "Start");
    EXPECT_EQ(help::HelpFile(), "bookhelp.hlp");
    EXPECT_EQ(help::HelpTopic(), "Start");
}

}  // namespace
