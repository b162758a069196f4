// The shell piece: opening addresses through the opener program and starting
// programs by command line, with fake programs in a temporary folder. Every text
// must reach the program as argument strings, never through a shell.

#include "platform/os/ChildProcess.h"
#include "platform/os/CommandLine.h"
#include "platform/os/Shell.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace std::chrono_literals;
using Args = std::vector<std::string>;

// ---------------------------------------------------------------- splitting ----

TEST(SplitCommandLine, SplitsAsTheOriginalPlatformDid)
{
    // Worked rules: a quoted part joins the word around it (b c plus d gives "b cd"). Backslashes
    // count only before a quote, where each pair gives one backslash: four before a quote give two
    // and the quote opens quoting, while three give one backslash plus a literal quote.
    // Backslashes elsewhere stay as they are. An empty pair of quotes is an empty word, and an
    // unclosed quote runs to the end.
    const struct {
        const char* line;
        Args words;
    } cases[] = {
        {"ardwenbk.exe ", {"ardwenbk.exe"}},
        {"  a   b\tc  ", {"a", "b", "c"}},
        {R"("C:\Program Files\x.exe" arg)", {R"(C:\Program Files\x.exe)", "arg"}},
        {R"(a "b c"d e)", {"a", "b cd", "e"}},
        {R"(a \"b)", {"a", "\"b"}},
        {R"(a \\\\"b c")", {"a", R"(\\b c)"}},
        {R"(a \\\"b)", {"a", R"(\"b)"}},
        {R"(a\b\ c)", {R"(a\b\)", "c"}},
        {R"(a "")", {"a", ""}},
        {R"(a "unclosed b)", {"a", "unclosed b"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST(ExpandExecLine, FillsTheFirstPlaceholderAndNothingElse)
{
    const struct {
        const char* exec;
        std::optional<Args> args;
        bool placeholder;
    } cases[] = {
        {"mailer -compose %u", Args{"mailer", "-compose", "T"}, true},
        {"mailer %U --x", Args{"mailer", "T", "--x"}, true},
        {"mailer %f", Args{"mailer", "T"}, true},
        {"mailer", Args{"mailer"}, false},
        {"mailer %i %c %k --to=%u %u %F", Args{"mailer", "--to=T"}, true},
        {"mailer 100%% %", Args{"mailer", "100%"}, false},
        {R"("/opt/my mailer" "%u" "a\"b\\c\$d")", Args{"/opt/my mailer", "%u", R"(a"b\c$d)"}, false},
        {R"(sh -c "mail %u")", Args{"sh", "-c", "mail %u"}, false},
        {R"(mailer "")", Args{"mailer", ""}, false},
        {R"(mailer "unclosed)", std::nullopt, false},
        {"", std::nullopt, false},
        {"%i mailer", Args{"mailer"}, false},
        {R"("" %u)", std::nullopt, true},
    };
    for (const auto& c : cases) {
        // used starts opposite to the expected answer, so the call must actually set it: to true
        // when it filled a placeholder, and to false when it did not.
        bool used = !c.placeholder;
        EXPECT_EQ(ExpandExecLine(c.exec, "T", used), c.args) << c.exec;
        // used is checked only when the line expanded, since a refused line makes no promise about
        // it.
        if (c.args) {
            EXPECT_EQ(used, c.placeholder) << c.exec;
        }
    }
}

// ----------------------------------------------------------- with processes ----

class Shell : public ::testing::Test {
protected:
    // Each test starts with no opener override and a 10-second open timeout. The destructor puts
    // back 5000 ms and checks that every started program has ended and been reaped.
    Shell()
    {
        SetOpenerForTest("");
        SetOpenTimeoutForTest(10s);
    }

    ~Shell() override
    {
        SetOpenerForTest("");
        SetOpenTimeoutForTest(5000ms);
        EXPECT_TRUE(ChildProcess::WaitForAll(20s)) << "a started program is still running";
        // errno is cleared first, so that ECHILD proves waitpid found no child at all. With
        // WNOHANG, a running child would give 0 and an unreaped one would give its pid.
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child was left unreaped";
        EXPECT_EQ(errno, ECHILD);
    }

    // A fake program that records its marker and its arguments (NUL-separated),
    // then exits with `exitLine`.
    void MakeFake(const std::string& path, const std::string& marker, const std::string& exitLine = "exit 0")
    {
        // Only shell built-ins: some tests run it with a PATH that has nothing else.
        ostest::WriteScript(path, "printf '%s\\0' '" + marker + "' \"$@\" > '" + record + "'\n" + exitLine + "\n");
    }

    // What the fake recorded: its marker first, then its arguments.
    std::optional<Args> Recorded() const
    {
        // No record file means the fake never ran.
        const auto bytes = ostest::ReadFile(record);
        if (!bytes)
            return std::nullopt;
        return ostest::SplitRecord(*bytes);
    }

    // Waits for every started program to end, then reads what was recorded.
    std::optional<Args> RecordedAfterEnd() const
    {
        // The fake writes its record before it exits, so waiting for every program to end first
        // avoids reading a missing or half-written file.
        EXPECT_TRUE(ChildProcess::WaitForAll(20s));
        return Recorded();
    }

    ostest::TempDir dir;
    // Members are initialised in declaration order, so dir exists before record is built from it;
    // swapping the two would use dir uninitialised.
    const std::string record = dir / "record";
};

struct OpenerExit {
    const char* name;
    const char* exitLine;
    std::uint32_t result;
    // Lets gtest print a case by its name rather than by its bytes.
    friend void PrintTo(const OpenerExit& c, std::ostream* out) { *out << c.name; }
};

class ShellOpenerExit : public Shell, public ::testing::WithParamInterface<OpenerExit> {};

TEST_P(ShellOpenerExit, MapsTheOpenersResult)
{
    MakeFake(dir / "opener", "opener", GetParam().exitLine);
    SetOpenerForTest(dir / "opener");
    EXPECT_EQ(OpenAddress("https://www.example.org/price.htm"), GetParam().result);
    // The opener got the address as its single argument. This holds for the Killed case too, since
    // the record is written before the kill.
    EXPECT_EQ(Recorded(), (Args{"opener", "https://www.example.org/price.htm"}));
}

// Mapping under test: exit 0 is success, 1 and 2 are file-not-found, 3 is no association, and 4,
// any other code, or death by a signal is an incomplete association. The last argument names each
// test after its case.
INSTANTIATE_TEST_SUITE_P(
    Exits, ShellOpenerExit,
    ::testing::Values(OpenerExit{"Opened", "exit 0", kShellSuccess},
                      OpenerExit{"SyntaxError", "exit 1", kShellFileNotFound},
                      OpenerExit{"FileMissing", "exit 2", kShellFileNotFound},
                      OpenerExit{"NoTool", "exit 3", kShellNoAssociation},
                      OpenerExit{"ActionFailed", "exit 4", kShellAssociationIncomplete},
                      OpenerExit{"OtherExit", "exit 9", kShellAssociationIncomplete},
                      OpenerExit{"Killed", "kill -9 $$", kShellAssociationIncomplete}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, OpenerThatCannotStart)
{
    ostest::WriteFile(dir / "not-executable", "#!/bin/sh\nexit 0\n");
    ::chmod((dir / "not-executable").c_str(), 0644);
    // Executable bits that are no program, which the system cannot start and which must give the
    // bad-format result.
    ostest::WriteFile(dir / "not-a-program", std::string("\x01\x02\x03garbage", 10));
    ::chmod((dir / "not-a-program").c_str(), 0755);
    std::filesystem::create_directory(dir / "folder");
    const struct {
        std::string opener;
        std::uint32_t result;
    } cases[] = {
        {dir / "missing", kShellNoAssociation},
        {"quillery-no-such-opener", kShellNoAssociation},
        {dir / "folder", kShellNoAssociation},
        {dir / "not-a-program", kShellBadFormat},
        {dir / "not-executable", kShellAccessDenied},  // no execute bit stops root too
    };
    for (const auto& c : cases) {
        SetOpenerForTest(c.opener);
        EXPECT_EQ(OpenAddress("https://www.example.org/"), c.result) << c.opener;
    }
    // None of the failed starts left a process behind.
    EXPECT_EQ(ChildProcess::RunningCount(), 0u);
}

TEST_F(Shell, AddressesThatAreRefusedStartNothing)
{
    MakeFake(dir / "opener", "opener");
    SetOpenerForTest(dir / "opener");
    // Refused addresses: an empty one, ones starting with a dash that the opener would read as an
    // option, and one holding a NUL, kept by the length-taking string constructor.
    for (const std::string& address : {std::string(), std::string("-n"), std::string("--help"), std::string("a\0b", 3)})
        EXPECT_EQ(OpenAddress(address), kShellFileNotFound);
    EXPECT_FALSE(RecordedAfterEnd()) << "the opener ran";
}

TEST_F(Shell, AddressReachesTheOpenerAsOneArgumentWhateverItHolds)
{
    // Working inside dir means any file that a shell made by running parts of an address would
    // appear in the listing checked at the end.
    ostest::ScopedCwd cwd(dir.Path());
    MakeFake(dir / "opener", "opener");
    SetOpenerForTest(dir / "opener");
    // The second address is 24 characters of prefix plus 4976 letters, 5000 in all. The third
    // holds a space, a tab and a newline.
    const std::string addresses[] = {
        "https://www.example.org/?a=1&b=2;touch pwned|touch pwned2 $(touch pwned3) `touch pwned4` > pwned5 \"'\\",
        "https://www.example.org/" + std::string(5000 - 24, 'p'),
        "https://www.example.org/a b\tc\nd",
    };
    for (const auto& address : addresses) {
        EXPECT_EQ(OpenAddress(address), kShellSuccess);
        EXPECT_EQ(Recorded(), (Args{"opener", address}));
    }
    // Only the fake and its record exist, so none of the touch commands in the first address ran.
    EXPECT_EQ(ostest::FileNames(dir.Path()), (Args{"opener", "record"})) << "a shell ran the address";
}

TEST_F(Shell, OpenerFromTheEnvironment)
{
    MakeFake(dir / "env-opener", "env-opener");
    // With the test override cleared by the fixture, the opener named by this environment variable
    // is used.
    ostest::ScopedEnv opener("QUILLERY_OPENER", dir / "env-opener");
    EXPECT_EQ(OpenAddress("mailto:someone@example.org"), kShellSuccess);
    EXPECT_EQ(Recorded(), (Args{"env-opener", "mailto:someone@example.org"}));
}

// Holds a fake program until the test lets it go: the fake reads a line from a
// FIFO that the test keeps open, so it can neither miss the release nor hang.
class Gate {
public:
    explicit Gate(const std::string& path) : path_(path)
    {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // O_RDWR: never blocks on a FIFO
        EXPECT_GE(fd_, 0);
    }
    // Writes one line, which ends the fake's read.
    void Release() { EXPECT_EQ(::write(fd_, "go\n", 3), 3); }
    // Releases again so a fake still waiting can end, waits for every program, and only then
    // closes the FIFO.
    ~Gate()
    {
        Release();
        ChildProcess::WaitForAll(20s);
        ::close(fd_);
    }
    // The shell line a fake runs to block until Release.
    std::string WaitLine() const { return "read line < '" + path_ + "'"; }

private:
    std::string path_;
    int fd_ = -1;
};

TEST_F(Shell, OpenerStillRunningAfterTheWaitCountsAsOpenedAndIsReapedLater)
{
    Gate gate(dir / "gate");
    MakeFake(dir / "opener", "opener", gate.WaitLine() + "\nexit 4");
    SetOpenerForTest(dir / "opener");
    // The opener blocks at the gate past this 200 ms timeout. OpenAddress then reports success,
    // although the script would later exit with 4, and leaves the opener running.
    SetOpenTimeoutForTest(200ms);
    EXPECT_EQ(OpenAddress("https://www.example.org/"), kShellSuccess);
    EXPECT_EQ(ChildProcess::RunningCount(), 1u) << "the opener goes on running";
    gate.Release();
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
    EXPECT_EQ(ChildProcess::RunningCount(), 0u);
}

// ---------------------------------------------------------------------- RUN ----

// The folder RUN takes for the running program's own, for the life of the object:
// fakes stay in temporary folders, never beside the test program.
class ScopedProgramFolder {
public:
    // Sets the folder RUN treats as the program's own. The empty string in the destructor goes
    // back to the default, so copies are deleted to keep that reset single.
    explicit ScopedProgramFolder(const std::string& folder) { SetProgramFolderForTest(folder); }
    ~ScopedProgramFolder() { SetProgramFolderForTest(""); }
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;
};

// A book the menu starts is taken from beside the menu, else from PATH. A file of
// that name in the current folder (the song folder) is never run, also when PATH
// holds an empty or relative entry, which would name that folder.
TEST_F(Shell, RunFindsTheProgramBesideUsThenOnPathNeverHere)
{
    const std::string name = "qfake";
    ostest::TempDir beside;
    ostest::TempDir here;
    ostest::TempDir onPath;
    ScopedProgramFolder programFolder(beside.Path());
    ostest::ScopedCwd cwd(here.Path());
    ::mkdir((here / "bin").c_str(), 0755);
    // The empty entry, "." and the relative "bin" all name the current folder or a folder inside
    // it, and must be passed over. onPath is the only added absolute folder.
    ostest::ScopedEnv path("PATH", ":.:bin:" + onPath.Path() + ":/usr/bin:/bin");

    MakeFake(onPath / name, "path");
    MakeFake(here / name, "here");
    MakeFake(here / ("bin/" + name), "here/bin");
    // Four copies with distinct markers, so the record shows which one ran.
    MakeFake(beside / name, "beside");

    const struct {
        std::string line;
        const char* marker;
        std::string copy;  // the copy that ran, taken away after its row
    } rows[] = {
        {name + " ", "beside", beside / name},
        {name + ".exe ", "path", onPath / name},  // the ".exe" form finds the file without it
    };
    // Each row removes the copy that ran. The first run finds beside, the second finds onPath, and
    // after that only the copies in the current folder remain.
    for (const auto& row : rows) {
        EXPECT_EQ(RunCommand(row.line), 0) << row.line;
        EXPECT_EQ(RecordedAfterEnd(), (Args{row.marker})) << row.line;
        std::filesystem::remove(row.copy);
    }
    // The record is removed so any later run would leave a new one behind.
    std::filesystem::remove(record);
    // With only the current folder's copies left, every form fails with ENOENT instead of running
    // them.
    for (const std::string& line : {name + ".exe ", name, name + " x"})
        EXPECT_EQ(RunCommand(line), ENOENT) << line << ": the planted file in the current folder was found";
    EXPECT_EQ(ChildProcess::RunningCount(), 0u);
    EXPECT_FALSE(RecordedAfterEnd()) << "something was started";
}

// Without a folder set by a test, "beside us" is the folder of the running program
// itself: this test program is found there by its bare name (and asked only to
// list no tests).
TEST_F(Shell, RunLooksBesideTheRealProgramByDefault)
{
    char buffer[4096];
    // readlink does not end the buffer with NUL, so the length n is used to build the string.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    ASSERT_GT(n, 0);
    const std::string self = std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).filename();
    ostest::ScopedCwd cwd(dir.Path());
    // With the current folder and PATH both set to dir, the bare name can only be found beside the
    // running program.
    ostest::ScopedEnv path("PATH", dir.Path());
    EXPECT_EQ(RunCommand(self + " --gtest_list_tests --gtest_filter=-*"), 0);
    // A name that exists nowhere gives ENOENT.
    EXPECT_EQ(RunCommand("quillery-no-such-program-" + self), ENOENT);
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
}

TEST_F(Shell, RunSkipsFilesThatAreNotPrograms)
{
    ostest::TempDir beside;
    ScopedProgramFolder programFolder(beside.Path());
    ostest::ScopedEnv path("PATH", dir.Path());
    // The non-executable file and the folder named with ".exe" beside the program are both
    // skipped, so the copy found on PATH runs.
    ostest::WriteFile(beside / "qtool", "not a program");
    ::chmod((beside / "qtool").c_str(), 0644);
    std::filesystem::create_directory(beside / "qtool.exe");
    MakeFake(dir / "qtool", "path");
    EXPECT_EQ(RunCommand("qtool.exe"), 0);
    EXPECT_EQ(RecordedAfterEnd(), (Args{"path"}));
}

TEST_F(Shell, RunPassesArgumentsWithoutAShell)
{
    ScopedProgramFolder programFolder(dir.Path());
    ostest::ScopedCwd cwd(dir.Path());
    MakeFake(dir / "my tool", "tool");
    // The line is split by the command-line rules and each word goes to the program as written,
    // quotes and semicolons included.
    EXPECT_EQ(RunCommand(R"("my tool" "a b" c;touch pwned $(touch pwned2) |touch pwned3 'q' \"x)"), 0);
    EXPECT_EQ(RecordedAfterEnd(), (Args{"tool", "a b", "c;touch", "pwned", "$(touch", "pwned2)", "|touch", "pwned3",
                                        "'q'", "\"x"}));
    // No pwned files exist, so no shell ran any part of the line.
    EXPECT_EQ(ostest::FileNames(dir.Path()), (Args{"my tool", "record"}));
}

TEST_F(Shell, RunWithAFolderTakesThatFileOnly)
{
    ostest::ScopedCwd cwd(dir.Path());
    std::filesystem::create_directory(dir / "sub");
    MakeFake(dir / "sub/tool", "sub");
    // A name with a folder is taken as that one file: "sub/tool.exe" runs sub/tool with the ".exe"
    // dropped.
    EXPECT_EQ(RunCommand("sub/tool.exe x"), 0);
    EXPECT_EQ(RecordedAfterEnd(), (Args{"sub", "x"}));
    // A file with a folder in its name that does not exist gives ENOENT, without any search.
    EXPECT_EQ(RunCommand(dir / "sub/none"), ENOENT);
}

TEST_F(Shell, RunRefusesNothingToRun)
{
    // Empty, blank, and a single empty quoted word all leave no program to run.
    for (const char* line : {"", "   ", "\"\""})
        EXPECT_NE(RunCommand(line), 0) << line;
    EXPECT_EQ(ChildProcess::RunningCount(), 0u);
}

// A program found nowhere is not started, as before, and standard error is told, once
// per RUN, which program was looked for where: beside the running program and in
// PATH's absolute folders (the ones searched), or just the file named with a folder.
TEST_F(Shell, RunOfAMissingProgramSaysWhereItLooked)
{
    ostest::TempDir beside;
    ScopedProgramFolder programFolder(beside.Path());
    ostest::ScopedCwd cwd(dir.Path());
    // The message starts with the test program's short name, provided by the GNU C library.
    const std::string program = program_invocation_short_name;
    const struct {
        const char* name;
        std::string path;
        std::string line;
        std::string said;
    } rows[] = {
        {"bare name with .exe", ".:" + dir.Path() + "::bin:/nonexistent", "qbook.exe ",
         program + ": cannot start program \"qbook.exe\" (or \"qbook\"): not found beside this program in " +
             beside.Path() + " nor on PATH (" + dir.Path() + ":/nonexistent)\n"},
        {"PATH with no absolute folder", ".:bin", "qbook x",
         program + ": cannot start program \"qbook\": not found beside this program in " + beside.Path() +
             ", and PATH names no absolute folder\n"},
        {"named with its folder", dir.Path(), "sub/qbook.exe",
         program + ": cannot start program \"sub/qbook.exe\": not found\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ostest::ScopedEnv path("PATH", row.path);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunCommand(row.line), ENOENT);
        EXPECT_EQ(RunCommand(row.line), ENOENT);
        // Two runs give the message twice, once for each RUN.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.said + row.said);
    }
    EXPECT_EQ(ChildProcess::RunningCount(), 0u);
}

TEST_F(Shell, RunDoesNotWait)
{
    Gate gate(dir / "gate");
    MakeFake(dir / "slow", "slow", gate.WaitLine());
    // RunCommand returns 0 while the fake is still blocked at the gate, so it did not wait for the
    // program.
    EXPECT_EQ(RunCommand(dir / "slow"), 0);
    EXPECT_EQ(ChildProcess::RunningCount(), 1u);
    gate.Release();
    EXPECT_EQ(RecordedAfterEnd(), (Args{"slow"}));
}

// ------------------------------------------------------------- mail command ----

TEST_F(Shell, MailCommandStartsTheMailProgramWithTheAddressAsOneArgument)
{
    ostest::ScopedCwd cwd(dir.Path());
    std::filesystem::create_directory(dir / "bin");
    MakeFake(dir / "bin/mailer", "mailer");
    MakeFake(dir / "bin/my mailer", "my mailer");
    // Only dir/bin is searched, so both mailers are found there and nothing in the current folder
    // is.
    ostest::ScopedEnv path("PATH", dir / "bin");
    const std::string hostile = "x@example.org;touch pwned $(touch pwned2)";
    const struct {
        std::string exec;
        std::string address;
        Args recorded;
    } rows[] = {
        {"mailer -compose %u", "a@example.org", {"mailer", "-compose", "mailto:a@example.org"}},
        {"mailer", "a@example.org", {"mailer", "a@example.org"}},
        {"mailer %i --to=%u %U", hostile, {"mailer", "--to=mailto:" + hostile}},
        {"mailer", hostile, {"mailer", hostile}},
        {"\"" + dir.Path() + "/bin/my mailer\" \"%u\"", "a@example.org", {"my mailer", "%u", "a@example.org"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RunMailCommand(row.exec, row.address), 0) << row.exec;
        EXPECT_EQ(RecordedAfterEnd(), row.recorded) << row.exec;
    }
    // Only bin and record are in dir, so no shell ran the hostile address.
    EXPECT_EQ(ostest::FileNames(dir.Path()), (Args{"bin", "record"})) << "a shell ran the address";
}

TEST_F(Shell, MailCommandRefusals)
{
    ostest::ScopedCwd cwd(dir.Path());
    MakeFake(dir / "mailer", "mailer");  // in the current folder, which is not searched
    ostest::ScopedEnv path("PATH", "/nonexistent");
    const struct {
        const char* exec;
        std::string address;
    } rows[] = {
        {"", "a@example.org"},
        {"  ", "a@example.org"},
        {"mailer \"unclosed", "a@example.org"},
        {"mailer", "a@example.org"},
        {"./mailer", "-oProxyCommand=x@y"},
        {"./mailer %u", ""},
    };
    for (const auto& row : rows)
        EXPECT_NE(RunMailCommand(row.exec, row.address), 0) << row.exec << " / " << row.address;
    // No record means none of the refusals started the fake.
    EXPECT_FALSE(RecordedAfterEnd()) << "something was started";
}

}  // namespace
