// The drag setting: read from and saved to the user's profile under the XDG config
// folder, or changed for this process only.

#include "platform/os/ProcessMark.h"
#include "platform/os/SysParams.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <filesystem>
#include <optional>
#include <sstream>
#include <atomic>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace platform;

// Fixture for every drag-setting test. Each test gets an empty config folder named by
// XDG_CONFIG_HOME, and the process-wide setting state is cleared at both ends, so a held value
// from one test never reaches the next.
class SysParams : public ::testing::Test {
protected:
    // The reset runs in the destructor too, so a test that fails halfway still leaves the next one
    // starting as a fresh process would.
    SysParams() { ResetSystemParametersForTest(); }
    ~SysParams() override { ResetSystemParametersForTest(); }

    std::string Profile() const { return config / "quillery/desktop.ini"; }

    static std::int32_t Get()
    {
        // Seeded with -7, a value no case expects, so a get that reported success without writing
        // would fail the comparison rather than pass by chance.
        std::int32_t value = -7;
        EXPECT_EQ(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &value, 0), 1);
        return value;
    }

    // Declared before xdg: members are built in declaration order, so the folder exists before its
    // path goes into XDG_CONFIG_HOME, and the variable is restored before the folder is removed.
    ostest::TempDir config;
    ostest::ScopedEnv xdg{"XDG_CONFIG_HOME", config.Path()};
};

// One profile text and the flag the getter must derive from it; a nullopt profile means no file is
// written at all.
struct ProfileCase {
    const char* name;
    std::optional<std::string> profile;
    std::int32_t expected;
    // Prints only the case name in gtest's output, not the raw profile bytes.
    friend void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }
};

class SysParamsRead : public SysParams, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(SysParamsRead, ReadsTheSavedFlag)
{
    if (GetParam().profile)
        ostest::WriteFile(Profile(), *GetParam().profile);
    EXPECT_EQ(Get(), GetParam().expected);
}

// Reading rules: a missing file, a value that is not a flag, or the key outside [Desktop] all fall
// back to on (1). Section and key names match in any letter case, and spaces around "=" and CRLF
// line ends are accepted. The last case holds embedded NULs, so its length of 16 is given
// explicitly; a C string would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Profiles, SysParamsRead,
    ::testing::Values(ProfileCase{"NoProfileMeansOn", std::nullopt, 1},
                      ProfileCase{"Off", "[Desktop]\nDragFullWindows=0\n", 0},
                      ProfileCase{"On", "[Desktop]\r\nDragFullWindows = 1\r\n", 1},
                      ProfileCase{"NamesIgnoreCase", "[desktop]\ndragfullwindows=0\n", 0},
                      ProfileCase{"KeyInAnotherSection", "[Other]\nDragFullWindows=0\n", 1},
                      ProfileCase{"ValueNotAFlagMeansOn", "[Desktop]\nDragFullWindows=off\n", 1},
                      ProfileCase{"GarbageMeansOn", std::string("\0\xff\xfe[Desk\ntop]=0\x01", 16), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysParams, SavedChangeIsInTheProfileAndSeenByTheNextProgram)
{
    // A comment line and another section already in the profile must come through the save
    // untouched.
    ostest::WriteFile(Profile(), "; mine\n[Keyboard]\nDelay=1\n");
    std::int32_t unused = 0;
    // The flag travels in the second argument (0: off). SPIF_UPDATEINIFILE asks for a save to the
    // profile.
    EXPECT_NE(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, &unused, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE), 0);
    EXPECT_EQ(Get(), 0);
    // The switch-off is written by a writer thread of its own, so the file is read only after
    // pending saves finish.
    WaitForDragSettingSaves();
    // The switch-off appends a [Desktop] section holding the flag and a DragSwitchedOffBy note
    // carrying this process's mark.
    EXPECT_EQ(ostest::ReadFile(Profile()), "; mine\n[Keyboard]\nDelay=1\n[Desktop]\nDragFullWindows=0\n"
                                           "DragSwitchedOffBy=" + ThisProcessMark() + "\n");

    ResetSystemParametersForTest();  // as a fresh process would see it
    // With nothing held in memory the value comes from the file. The note names this running
    // process, so the setting stays off rather than being put back.
    EXPECT_EQ(Get(), 0);

    // The switch-on is read back with no wait: it is already in the file, and the note line is
    // gone.
    EXPECT_NE(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 1, &unused, SPIF_UPDATEINIFILE), 0);
    EXPECT_EQ(ostest::ReadFile(Profile()), "; mine\n[Keyboard]\nDelay=1\n[Desktop]\nDragFullWindows=1\n");
    EXPECT_EQ(Get(), 1);
}

TEST_F(SysParams, UnsavedChangeHoldsForThisProcessOnly)
{
    // Without SPIF_UPDATEINIFILE the change lives only in memory. SPIF_SENDCHANGE alone creates no
    // profile, and after a reset the default on is read again.
    EXPECT_NE(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_SENDCHANGE), 0);
    EXPECT_EQ(Get(), 0);
    EXPECT_FALSE(std::filesystem::exists(Profile()));
    ResetSystemParametersForTest();
    EXPECT_EQ(Get(), 1);
}

TEST_F(SysParams, SavedChangeReplacesAnEarlierUnsavedOne)
{
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, 0);
    // A saved set with 7 reads back as 1, so any nonzero flag counts as on.
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 7, nullptr, SPIF_UPDATEINIFILE);
    EXPECT_EQ(Get(), 1);
    // After the save the getter reads the profile again instead of the earlier in-memory off, so a
    // value written by another program is seen at once.
    ostest::WriteFile(Profile(), "[Desktop]\nDragFullWindows=0\n");  // another program saves "off"
    EXPECT_EQ(Get(), 0);
}

TEST_F(SysParams, RefusedCalls)
{
    // A get with no output pointer is refused with 0. An unknown action number also returns 0 and
    // leaves the output as it was.
    EXPECT_EQ(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, nullptr, 0), 0);
    std::int32_t value = 5;
    EXPECT_EQ(SystemParametersInfo(999, 0, &value, 0), 0);
    EXPECT_EQ(value, 5);
}

TEST_F(SysParams, ProfileThatCannotBeWrittenFailsButHoldsForTheRun)
{
    // The config "folder" is a file: no profile can be made under it.
    ostest::WriteFile(config / "file", "x");
    ostest::ScopedEnv broken("XDG_CONFIG_HOME", config / "file");
    // The profile folder cannot be made under a regular file, so the save returns 0. The value
    // still holds in memory, and the blocking file is not overwritten.
    EXPECT_EQ(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE), 0);
    EXPECT_EQ(Get(), 0);
    EXPECT_EQ(ostest::ReadFile(config / "file"), "x");
}

TEST_F(SysParams, WithoutXdgConfigHomeTheProfileIsUnderHome)
{
    ostest::TempDir home;
    // nullopt: the variable is absent for this scope, so the path falls back to $HOME/.config.
    ostest::ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
    ostest::ScopedEnv homeVar("HOME", home.Path());
    EXPECT_EQ(DesktopSettingsPath(), home / ".config/quillery/desktop.ini");
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE);
    WaitForDragSettingSaves();
    EXPECT_EQ(ostest::ReadFile(home / ".config/quillery/desktop.ini"),
              "[Desktop]\nDragFullWindows=0\nDragSwitchedOffBy=" + ThisProcessMark() + "\n");
}

// The restore for ends that skip the program's own: it undoes only a switch-off that
// this process saved and has not undone, and only in the profile it was made in.
struct LeftOffCase {
    const char* name;
    std::optional<std::string> profileAtStart;
    // Each flag is applied as a saved, announced set, in this order.
    std::vector<unsigned> savedChanges;  // flags saved in order
    // What RestoreDragSettingLeftOff must return: true only when it had a switch-off of its own to
    // undo.
    bool restores;
    const char* profileAfter;
    friend void PrintTo(const LeftOffCase& c, std::ostream* out) { *out << c.name; }
};

class SysParamsLeftOff : public SysParams, public ::testing::WithParamInterface<LeftOffCase> {};

TEST_P(SysParamsLeftOff, RestoresOnlyWhatThisProcessSwitchedOff)
{
    if (GetParam().profileAtStart)
        ostest::WriteFile(Profile(), *GetParam().profileAtStart);
    for (const unsigned flag : GetParam().savedChanges)
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, flag, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    EXPECT_EQ(RestoreDragSettingLeftOff(), GetParam().restores);
    EXPECT_EQ(ostest::ReadFile(Profile()), GetParam().profileAfter);
    // The first call used up this process's record of its switch-off, so a second finds nothing.
    EXPECT_FALSE(RestoreDragSettingLeftOff()) << "once is enough";
}

// Traces: {0} from no profile turns on into off, so the restore writes 1. When the setting starts
// off, the switch-off changed nothing this process may undo. {0,1} already ended on. In {0,1,0}
// the last switch-off counts again. No case leaves a DragSwitchedOffBy note behind.
INSTANTIATE_TEST_SUITE_P(
    Histories, SysParamsLeftOff,
    ::testing::Values(
        LeftOffCase{"SwitchedOffFromOn", std::nullopt, {0}, true, "[Desktop]\nDragFullWindows=1\n"},
        LeftOffCase{"OffAtStartStaysOff", "[Desktop]\nDragFullWindows=0\n", {0}, false,
                    "[Desktop]\nDragFullWindows=0\n"},
        LeftOffCase{"AlreadyRestoredByTheProgram", std::nullopt, {0, 1}, false, "[Desktop]\nDragFullWindows=1\n"},
        LeftOffCase{"SwitchedOffAgainAfterARestore", std::nullopt, {0, 1, 0}, true,
                    "[Desktop]\nDragFullWindows=1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysParams, RestoreGoesToTheProfileItWasSwitchedOffInAndMakesNoFolder)
{
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE);
    ostest::TempDir other;
    {
        ostest::ScopedEnv elsewhere("XDG_CONFIG_HOME", other.Path());
        // The restore must neither follow the new XDG_CONFIG_HOME nor recreate the removed folder,
        // so it reports false.
        std::filesystem::remove_all(config / "quillery");
        EXPECT_FALSE(RestoreDragSettingLeftOff());
    }
    EXPECT_FALSE(std::filesystem::exists(config / "quillery")) << "a profile removed meanwhile is not made anew";
    EXPECT_FALSE(std::filesystem::exists(other / "quillery")) << "nor one the process never switched";
}

// Dragging left off by a program that died, or under a note no program of ours would
// have written whole, is put back when the next program asks; what the user switched
// off (no note at all), or what a running program holds off, is left alone.
struct MarkCase {
    const char* name;
    // Called inside the test body, so children are spawned and marks read only when the case runs,
    // not when the case list is built.
    std::function<std::optional<std::string>()> mark;  // the DragSwitchedOffBy value; nullopt: none
    std::int32_t expected;
    friend void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }
};

// Returns the whitespace-separated field at a zero-based index by reading that many plus one
// times. Example: for "412 9981 abc" and index 1 it reads "412", then "9981", and returns "9981".
std::string field(const std::string& mark, int index)
{
    std::istringstream fields(mark);
    std::string value;
    for (int i = 0; i <= index; ++i)
        fields >> value;
    return value;
}

// The mark of a process that has ended: a child that ran and was reaped (its start
// time is made up; with the process gone there is none to compare it with).
std::string endedProcessMark()
{
    pid_t child = 0;
    // posix_spawnp takes non-const argv strings, so the name is copied into a writable array.
    char program[] = "true";
    char* argv[] = {program, nullptr};
    if (::posix_spawnp(&child, "true", nullptr, nullptr, argv, environ) != 0)
        return {};
    ::waitpid(child, nullptr, 0);
    // Keeps the third field of this process's mark, so only the process number and the made-up
    // start time differ.
    return std::to_string(child) + " 12345 " + field(ThisProcessMark(), 2);
}

class SysParamsMark : public SysParams, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SysParamsMark, OffLeftByAProcessThatEndedIsPutBack)
{
    const std::optional<std::string> mark = GetParam().mark();
    // Off, with or without a note, followed by another section that any rewrite must keep.
    const std::string profile =
        "[Desktop]\nDragFullWindows=0\n" + (mark ? "DragSwitchedOffBy=" + *mark + "\n" : std::string()) +
        "[Other]\nKept=1\n";
    ostest::WriteFile(Profile(), profile);
    // The getter itself judges the note. One that names no live process is taken as left behind:
    // the getter reports 1 and schedules a rewrite, which the next line waits for.
    EXPECT_EQ(Get(), GetParam().expected);
    WaitForDragSettingSaves();
    // Putting dragging back drops the note line but keeps [Other]. When the answer is 0 the file
    // is unchanged byte for byte.
    EXPECT_EQ(ostest::ReadFile(Profile()),
              GetParam().expected == 1 ? "[Desktop]\nDragFullWindows=1\n[Other]\nKept=1\n" : profile);
}

// Only a missing note and a note naming this live process field for field keep dragging off. A
// mismatch in any field, or a note that cannot be parsed, puts it back. The negative case puts "-"
// in front of the whole mark.
INSTANTIATE_TEST_SUITE_P(
    Marks, SysParamsMark,
    ::testing::Values(
        MarkCase{"NoMarkIsTheUsersOwnChoice", [] { return std::optional<std::string>(); }, 0},
        MarkCase{"MarkOfARunningProcess", [] { return std::optional(ThisProcessMark()); }, 0},
        MarkCase{"MarkOfAProcessThatEnded", [] { return std::optional(endedProcessMark()); }, 1},
        MarkCase{"ProcessNumberTakenByAnother",
                 [] {
                     const std::string mine = ThisProcessMark();
                     // Same process number and third field, but start time 1: the number is in
                     // use, though not by the process that wrote the note.
                     return std::optional(field(mine, 0) + " 1 " + field(mine, 2));
                 },
                 1},
        MarkCase{"MarkFromAnEarlierBoot",
                 [] {
                     const std::string mine = ThisProcessMark();
                     return std::optional(field(mine, 0) + " " + field(mine, 1) +
                                          " 00000000-0000-0000-0000-000000000000");
                 },
                 1},
        // Damaged notes: none names a process that runs, though some hold numbers of
        // this one, which does.
        MarkCase{"EmptyMark", [] { return std::optional<std::string>(""); }, 1},
        MarkCase{"GarbageMark", [] { return std::optional<std::string>("somebody \x01\xff"); }, 1},
        MarkCase{"NumbersOutOfRange",
                 [] {
                     const std::string mine = ThisProcessMark();
                     // Twenty digits fit no 64-bit integer; the note must still count as naming no
                     // running process.
                     return std::optional("99999999999999999999 " + field(mine, 1) + " " + field(mine, 2));
                 },
                 1},
        MarkCase{"NegativeProcessNumber",
                 [] {
                     const std::string mine = ThisProcessMark();
                     return std::optional("-" + mine);
                 },
                 1},
        MarkCase{"ZeroProcessNumber",
                 [] {
                     const std::string mine = ThisProcessMark();
                     return std::optional("0 " + field(mine, 1) + " " + field(mine, 2));
                 },
                 1},
        MarkCase{"ProcessNumberWithoutStartTime",
                 [] { return std::optional(field(ThisProcessMark(), 0)); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysParams, AStartAfterAKilledProgramSwitchesOffAsItsOwn)
{
    ostest::WriteFile(Profile(), "[Desktop]\nDragFullWindows=0\nDragSwitchedOffBy=" + endedProcessMark() + "\n");
    // The first get puts back the off left by the ended child.
    EXPECT_EQ(Get(), 1);
    EXPECT_EQ(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE), 1);
    WaitForDragSettingSaves();
    // The new switch-off writes this process's mark in place of the ended one, so the restore then
    // treats it as its own.
    EXPECT_EQ(ostest::ReadFile(Profile()), "[Desktop]\nDragFullWindows=0\nDragSwitchedOffBy=" + ThisProcessMark() + "\n");
    EXPECT_TRUE(RestoreDragSettingLeftOff());
    EXPECT_EQ(ostest::ReadFile(Profile()), "[Desktop]\nDragFullWindows=1\n");
}

// A disk that takes its time to flush: the switch-off does not wait for it, and the
// switch-on that ends the program (or the restore of an end cut short) lands, while
// the switch-off, still flushing, is dropped rather than put over it.
class SysParamsSlowDisk : public SysParams, public ::testing::WithParamInterface<const char*> {
protected:
    SysParamsSlowDisk()
    {
        // The first flush signals entered_ and blocks until release(). The exchange on held_ lets
        // every later flush, from any thread, run straight through.
        SetProfileFlushHookForTest([this] {
            if (!held_.exchange(true)) {
                entered_.set_value();
                release_.get_future().wait();
            }
        });
    }
    ~SysParamsSlowDisk() override
    {
        // The held writer is released before the reset, so it finishes before the state it uses is
        // cleared. The hook is then removed so later tests flush normally.
        release();
        ResetSystemParametersForTest();
        SetProfileFlushHookForTest({});
    }
    void release()
    {
        // Both the test body and the destructor call this. A second set_value on the same promise
        // throws, so released_ allows it only once.
        if (!released_.exchange(true))
            release_.set_value();
    }

    std::atomic<bool> held_{false};
    std::atomic<bool> released_{false};
    std::promise<void> entered_;
    std::promise<void> release_;
};

TEST_P(SysParamsSlowDisk, SwitchOffNeverWaitsAndNeverLandsOverALaterSwitchOn)
{
    const std::string on = "; family laptop\n[Desktop]\nDragFullWindows=1\n";
    ostest::WriteFile(Profile(), on);
    auto entered = entered_.get_future();
    EXPECT_EQ(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE), 1);
    // The writer has reached the flush and is held there, which proves the switch-off call
    // returned without waiting for the disk.
    ASSERT_EQ(entered.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the flush began";
    EXPECT_EQ(Get(), 0) << "this process sees the switch-off at once";
    EXPECT_EQ(ostest::ReadFile(Profile()), on) << "while the disk still holds the old profile";

    // Either the program's own switch-on or the restore after an end cut short is made while the
    // switch-off save is still held.
    if (std::string(GetParam()) == "ProgramsOwnEnd")
        EXPECT_EQ(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 1, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE), 1);
    else
        EXPECT_TRUE(RestoreDragSettingLeftOff());
    release();
    WaitForDragSettingSaves();
    // The original profile, comment included: the held switch-off was dropped rather than written
    // over the later switch-on.
    EXPECT_EQ(ostest::ReadFile(Profile()), on);
    EXPECT_EQ(ostest::FileNames(config / "quillery"), std::vector<std::string>{"desktop.ini"})
        << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Ends, SysParamsSlowDisk, ::testing::Values("ProgramsOwnEnd", "EndCutShort"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
