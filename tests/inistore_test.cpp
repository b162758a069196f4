// The INI store's bookkeeping: what Setup reads and what Teardown leaves in the
// file, which lives in the user's settings folder and never in the current one.
// The user's own lines must come out exactly as they went in.

#include "platform/classlib/IniStore.h"
#include "platform/os/IniFile.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::IniStore;
using Sectors = std::vector<IniStore::Sector>;
using Names = std::vector<std::string>;

// The user's config folder ($XDG_CONFIG_HOME) and a song folder as the current one,
// for one test.
struct Folders {
    // Members are built in declaration order and destroyed in reverse, so both temporary folders
    // exist before env and cwd take their paths, and env and cwd are undone before the folders go.
    ostest::TempDir config;
    ostest::TempDir songs;
    ostest::ScopedEnv env{"XDG_CONFIG_HOME", config.Path()};
    ostest::ScopedCwd cwd{songs.Path()};

    // The settings folder is a subfolder of the config folder; Ini joins a file name to it with
    // "/".
    std::string Settings() const { return config / "quillery"; }
    std::string Ini(const std::string& name) const { return Settings() + "/" + name; }
    // Only the read-only test calls this, to make the settings folder exist before its write
    // permission is taken away.
    void MakeSettings() const { std::filesystem::create_directories(Settings()); }
};

// One row of the round-trip table: the file's text before Setup, the list Setup must report, and
// the exact text Teardown must leave.
struct RoundTripCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file
    Sectors sectors;                    // what Setup reads
    std::string after;                  // the file after Teardown
    // gtest calls PrintTo when it shows a case, so only the name is printed instead of file texts
    // that may be 100 KiB long.
    friend void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }
};

std::string binaryGarbage()
{
    static const char bytes[] = "\x7f" "ELF\x02\x01\x01\0\0\0=\xff\xfe[\x00\x01]\r\r\n\xc3\x28 no = sections here";
    // The array holds embedded zero bytes, so the length comes from sizeof minus the literal's
    // terminator, not from the first zero byte.
    return std::string(bytes, sizeof bytes - 1);
}

// A single 102400-character line with no line end of its own; the case that uses it adds "\n".
const std::string kLongLine(100 * 1024, 'x');

// Text outside the store's section and the store's well-formed lines come back unchanged; a count
// that is not a usable number is rewritten as 0, and a missing entry is filled in. For example,
// Sectors=2 with only Sectors_1 present reads as {a,b,c} plus an empty sector, and Teardown writes
// "Sectors_2=,," right after Sectors_1, ahead of the blank line. A file without the section gets
// it appended, in the file's own line ending.
const std::vector<RoundTripCase> kRoundTrips = {
    {"NoFileLeavesOnlyTheBookkeeping", std::nullopt, {}, "[__Dont_Touch_Me__]\nSectors=0\n"},
    {"ListComesBackByteForByte",
     "; written by hand\r\n[Window]\r\nX=10\r\n\r\n[__Dont_Touch_Me__]\r\nSectors = 2\r\n"
     "Sectors_1=Pages,Page1,1\r\nSectors_2=Print, Sheet 2 ,7\r\n\r\n[Later]\r\nY=1\r\n",
     {{"Pages", "Page1", "1"}, {"Print", " Sheet 2 ", "7"}},
     "; written by hand\r\n[Window]\r\nX=10\r\n\r\n[__Dont_Touch_Me__]\r\nSectors = 2\r\n"
     "Sectors_1=Pages,Page1,1\r\nSectors_2=Print, Sheet 2 ,7\r\n\r\n[Later]\r\nY=1\r\n"},
    {"NamesIgnoreCase", "[__dont_touch_me__]\nsectors=1\nSECTORS_1=f,i,t\n", {{"f", "i", "t"}},
     "[__dont_touch_me__]\nsectors=1\nSECTORS_1=f,i,t\n"},
    {"CountThatIsNoNumberMeansNone", "[__Dont_Touch_Me__]\nSectors=abc\nSectors_1=a,b,c\n[Other]\nx=1\n", {},
     "[__Dont_Touch_Me__]\nSectors=0\nSectors_1=a,b,c\n[Other]\nx=1\n"},
    {"NegativeCountMeansNone", "[__Dont_Touch_Me__]\nSectors=-1\n", {}, "[__Dont_Touch_Me__]\nSectors=0\n"},
    {"AbsurdCountMeansNone", "[__Dont_Touch_Me__]\nSectors=99999999\n", {}, "[__Dont_Touch_Me__]\nSectors=0\n"},
    {"EmptyCountIsWrittenAsZero", "[__Dont_Touch_Me__]\nSectors=\n", {}, "[__Dont_Touch_Me__]\nSectors=0\n"},
    {"MissingSectorEntryComesBackEmpty", "[__Dont_Touch_Me__]\nSectors=2\nSectors_1=a,b,c\n\n[Next]\n",
     {{"a", "b", "c"}, {"", "", ""}}, "[__Dont_Touch_Me__]\nSectors=2\nSectors_1=a,b,c\nSectors_2=,,\n\n[Next]\n"},
    {"OtherSectionsKeptAndSectionAppended", "; notes\n[Window]\nX=10\n", {},
     "; notes\n[Window]\nX=10\n[__Dont_Touch_Me__]\nSectors=0\n"},
    {"LastLineWithoutLineEnd", "[Window]\r\nX=10", {}, "[Window]\r\nX=10\r\n[__Dont_Touch_Me__]\r\nSectors=0\r\n"},
    {"UserEntryInsideTheSectionStays", "[__Dont_Touch_Me__]\nNote=mine\nSectors=0\n", {},
     "[__Dont_Touch_Me__]\nNote=mine\nSectors=0\n"},
    {"KeysBeforeAnySectionAreNotTheStores", "Sectors=3\nSectors_1=x,y,z\n", {},
     "Sectors=3\nSectors_1=x,y,z\n[__Dont_Touch_Me__]\nSectors=0\n"},
    {"CommentedOutCountIsNoCount", "[__Dont_Touch_Me__]\n;Sectors=1\n", {},
     "[__Dont_Touch_Me__]\n;Sectors=1\nSectors=0\n"},
        // The garbage's one line end is "\r\n", so new lines get that ending too.
    {"BinaryGarbageKept", binaryGarbage(), {}, binaryGarbage() + "\r\n[__Dont_Touch_Me__]\r\nSectors=0\r\n"},
    {"HugeLineKept", kLongLine + "\n[__Dont_Touch_Me__]\nSectors=1\nSectors_1=a,b,c\n", {{"a", "b", "c"}},
     kLongLine + "\n[__Dont_Touch_Me__]\nSectors=1\nSectors_1=a,b,c\n"},
};

class IniStoreRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(IniStoreRoundTrip, SetupReadsListAndTeardownWritesItBack)
{
    const RoundTripCase& c = GetParam();
    // Folders comes first, so the file is written under the temporary config folder while the song
    // folder is the current one.
    Folders f;
    if (c.before)
        ostest::WriteFile(f.Ini("ardwenbk.INI"), *c.before);

    IniStore store;
    // A bare name, which the store places in the settings folder.
    store.Setup("ardwenbk.INI");
    EXPECT_EQ(store.Sectors(), c.sectors);
    store.FlushHook();
    store.Teardown();

    EXPECT_EQ(ostest::ReadFile(f.Ini("ardwenbk.INI")), c.after);
    EXPECT_TRUE(store.Sectors().empty()) << "Teardown frees the list";
    EXPECT_EQ(ostest::FileNames(f.Settings()), Names{"ardwenbk.INI"}) << "no temp file left";
    EXPECT_TRUE(ostest::FileNames(f.songs.Path()).empty()) << "written into the current folder";
}

// The generator makes each case's name the test's name, so the names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, IniStoreRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Each program's bare INI name, in the settings folder with its letter case kept.
TEST(IniStore, BareNameLivesInTheSettingsFolder)
{
    ostest::TempDir home;
    // HOME points into a temporary folder, so the fallback $HOME/.config path lands there.
    ostest::ScopedEnv homeEnv("HOME", home.Path());
    ostest::TempDir songs;
    ostest::ScopedCwd cwd(songs.Path());
    // With XDG_CONFIG_HOME unset, empty or relative, the rows expect $HOME/.config; only an
    // absolute value is used.
    const struct {
        std::string name;
        std::optional<std::string> configHome;  // nullopt: unset
        std::string file;                       // where it is written
    } rows[] = {
        {"ardwenbk.INI", home / "xdg", home / "xdg/quillery/ardwenbk.INI"},
        {"Bellmoorbk.INI", home / "xdg", home / "xdg/quillery/Bellmoorbk.INI"},
        {"vorlane.INI", std::nullopt, home / ".config/quillery/vorlane.INI"},
        {"cindralbk.INI", std::string(""), home / ".config/quillery/cindralbk.INI"},
        // A relative XDG folder would depend on where the program starts: not used.
        {"dovecrestbk.INI", std::string("relative/xdg"), home / ".config/quillery/dovecrestbk.INI"},
        // A name with a folder is the caller's own choice, from the current folder.
        {"sub/mine.INI", home / "xdg", songs / "sub/mine.INI"},
        {home / "abs.INI", home / "xdg", home / "abs.INI"},
    };
    // Made up front so the relative "sub/mine.INI" can be written under the current folder.
    std::filesystem::create_directory(songs / "sub");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set inside the loop so each row sees only its own XDG_CONFIG_HOME.
        ostest::ScopedEnv config("XDG_CONFIG_HOME", row.configHome);
        IniStore store;
        store.Setup(row.name);
        EXPECT_EQ(store.FilePath(), row.file);
        store.Teardown();
        // A newly created file holds only the store's section, ended with "\n".
        EXPECT_EQ(ostest::ReadFile(row.file), "[__Dont_Touch_Me__]\nSectors=0\n");
    }
    EXPECT_EQ(ostest::FileNames(songs.Path()), Names{"sub"}) << "a bare name was written into the current folder";
    // Only the three fallback rows land here; the bare names with an absolute XDG folder went to
    // home/xdg.
    EXPECT_EQ(ostest::FileNames(home / ".config/quillery"),
              (Names{"cindralbk.INI", "dovecrestbk.INI", "vorlane.INI"}));
    // owner_all is 0700: the folder the store creates has no group or other bits.
    EXPECT_EQ(std::filesystem::status(home / ".config/quillery").permissions(), std::filesystem::perms::owner_all)
        << "the settings folder is the user's own";
}

TEST(IniStore, WritesBackToTheFileItReadEvenAfterTheFoldersChanged)
{
    Folders first;
    IniStore store;
    // Setup runs while the first set of folders is in force.
    store.Setup("vorlane.INI");
    {
        // A second Folders points XDG_CONFIG_HOME and the current folder elsewhere before
        // Teardown, which must still write to the path chosen at Setup.
        Folders second;
        store.Teardown();
        // The second settings folder must not even be created.
        EXPECT_FALSE(std::filesystem::exists(second.Settings()));
        EXPECT_TRUE(ostest::FileNames(second.songs.Path()).empty());
    }
    EXPECT_EQ(ostest::ReadFile(first.Ini("vorlane.INI")), "[__Dont_Touch_Me__]\nSectors=0\n");
}

// A settings folder that is missing reads as a missing file; one that cannot be made
// or written is an unwritable file: the program goes on and nothing is written.
TEST(IniStore, SettingsFolderThatCannotBeWrittenIsAFileThatCannotBeWritten)
{
    {
        SCOPED_TRACE("config folder is a file");
        Folders f;
        // XDG_CONFIG_HOME will name a regular file, so no settings folder can be created below it.
        const std::string notAFolder = f.config / "file";
        ostest::WriteFile(notAFolder, "x");
        // Overrides the XDG_CONFIG_HOME that f set, for this block only.
        ostest::ScopedEnv env("XDG_CONFIG_HOME", notAFolder);
        IniStore store;
        store.Setup("a.INI");
        EXPECT_TRUE(store.Sectors().empty());
        store.Teardown();
        // The file standing in the folder's place keeps its one byte.
        EXPECT_EQ(ostest::ReadFile(notAFolder), "x");
        EXPECT_TRUE(ostest::FileNames(f.songs.Path()).empty());
    }
    // For root the read-only cases below would be written anyway, so they are skipped.
    if (::geteuid() == 0)
        return;  // file permissions do not stop root
    for (bool settingsExists : {false, true}) {
        SCOPED_TRACE(settingsExists ? "settings folder read-only" : "config folder read-only");
        Folders f;
        // false: the config folder is read-only, so the settings folder cannot be made. true: the
        // settings folder exists but is read-only, so a.INI cannot be created in it.
        const std::string readOnly = settingsExists ? f.Settings() : f.config.Path();
        if (settingsExists)
            f.MakeSettings();
        // Mode 0500: the folder can be listed and entered, but no entry can be added.
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        IniStore store;
        store.Setup("a.INI");
        store.Teardown();
        // Write permission comes back before the checks, so the temporary folder is writable
        // again.
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
        EXPECT_FALSE(std::filesystem::exists(f.Ini("a.INI")));
        EXPECT_TRUE(ostest::FileNames(f.songs.Path()).empty());
    }
}

TEST(IniStore, KeepsWhatTheUserWroteWhileTheProgramRan)
{
    Folders f;
    ostest::WriteFile(f.Ini("a.INI"), "[__Dont_Touch_Me__]\nSectors=1\nSectors_1=a,b,c\n");
    IniStore store;
    store.Setup("a.INI");
    // The file is replaced between Setup and Teardown; Teardown works on the file as it is now and
    // appends the section from the list read at Setup, so "[Mine]" survives.
    ostest::WriteFile(f.Ini("a.INI"), "[Mine]\nk=v\n");
    store.Teardown();
    EXPECT_EQ(ostest::ReadFile(f.Ini("a.INI")), "[Mine]\nk=v\n[__Dont_Touch_Me__]\nSectors=1\nSectors_1=a,b,c\n");
}

TEST(IniStore, KeepsTheFilesPermissions)
{
    Folders f;
    ostest::WriteFile(f.Ini("a.INI"), "[Window]\n");
    // Teardown must end with the same 0640 mode, so rewriting the file keeps its mode rather than
    // giving it a new file's.
    std::filesystem::permissions(f.Ini("a.INI"), std::filesystem::perms(0640));
    IniStore store;
    store.Setup("a.INI");
    store.Teardown();
    EXPECT_EQ(ostest::ReadFile(f.Ini("a.INI")), "[Window]\n[__Dont_Touch_Me__]\nSectors=0\n");
    EXPECT_EQ(std::filesystem::status(f.Ini("a.INI")).permissions(), std::filesystem::perms(0640));
}

TEST(IniStore, FollowsASymbolicLinkInsteadOfReplacingIt)
{
    Folders f;
    ostest::WriteFile(f.Ini("real.ini"), "[Window]\n");
    // The relative target "real.ini" resolves next to the link, inside the settings folder.
    std::filesystem::create_symlink("real.ini", f.Ini("a.INI"));
    IniStore store;
    store.Setup("a.INI");
    store.Teardown();
    // The link stays a link and only its target gets the new text.
    EXPECT_TRUE(std::filesystem::is_symlink(f.Ini("a.INI")));
    EXPECT_EQ(ostest::ReadFile(f.Ini("real.ini")), "[Window]\n[__Dont_Touch_Me__]\nSectors=0\n");
}

TEST(IniStore, SomethingThatIsNoFileIsLeftAlone)
{
    Folders f;
    // A folder occupies the INI's path: Setup reads no sectors, and Teardown leaves it a folder.
    std::filesystem::create_directories(f.Ini("a.INI"));
    IniStore store;
    store.Setup("a.INI");
    EXPECT_TRUE(store.Sectors().empty());
    store.Teardown();
    EXPECT_TRUE(std::filesystem::is_directory(f.Ini("a.INI")));
}

TEST(IniStore, UnreadableFileIsNeverOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    Folders f;
    ostest::WriteFile(f.Ini("a.INI"), "[Window]\nX=1\n");
    // Mode 000: Setup cannot read the file, and Teardown must not replace contents it never saw.
    std::filesystem::permissions(f.Ini("a.INI"), std::filesystem::perms::none);
    IniStore store;
    store.Setup("a.INI");
    store.Teardown();
    // Read access comes back so the test can check the contents.
    std::filesystem::permissions(f.Ini("a.INI"), std::filesystem::perms::owner_read);
    EXPECT_EQ(ostest::ReadFile(f.Ini("a.INI")), "[Window]\nX=1\n");
}

// The current folder taken away under the program changes nothing for its settings.
TEST(IniStore, VanishedCurrentFolderIsNoCrash)
{
    Folders f;
    const std::string gone = f.songs / "gone";
    std::filesystem::create_directory(gone);
    // Overrides the current folder that f set; being declared after f, it is destroyed before f.
    ostest::ScopedCwd cwd(gone);
    IniStore store;
    store.Setup("a.INI");
    // The empty folder is removed while it is still the current one, so nothing can be reached
    // through it any more.
    std::filesystem::remove(gone);
    store.Teardown();
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(ostest::ReadFile(f.Ini("a.INI")), "[__Dont_Touch_Me__]\nSectors=0\n");
}

// A write that fails half-way (here: the file-size limit) must leave the old file
// whole and no temporary file behind.
TEST(IniStore, FailedWriteLeavesTheOldFileWhole)
{
    Folders f;
    const std::string before = "; the user's own settings\n[Window]\nX=10\nY=20\nWidth=640\nHeight=480\n";
    ostest::WriteFile(f.Ini("a.INI"), before);
    IniStore store;
    store.Setup("a.INI");

    rlimit old{};
    // The old limit is saved so it can be put back after Teardown.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // 64 bytes is less than before, which is 66 bytes (26 + 9 + 5 + 5 + 10 + 11), so writing the
    // whole file must fail part-way.
    small.rlim_cur = 64;
    struct sigaction ignore {}, oldAction {};
    // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with it
    // ignored, the write fails with EFBIG instead.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &oldAction);
    // The limit is set only once the signal is ignored, and it applies to the whole process until
    // restored.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store.Teardown();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::sigaction(SIGXFSZ, &oldAction, nullptr);

    EXPECT_EQ(ostest::ReadFile(f.Ini("a.INI")), before);
    // No temporary file is left beside the old one.
    EXPECT_EQ(ostest::FileNames(f.Settings()), Names{"a.INI"});
}

TEST(IniStore, TeardownWithoutSetupWritesNothing)
{
    Folders f;
    IniStore store;
    // Without Setup there is no path, so Teardown neither writes a file nor creates the settings
    // folder.
    store.Teardown();
    EXPECT_TRUE(ostest::FileNames(f.songs.Path()).empty());
    EXPECT_FALSE(std::filesystem::exists(f.Settings()));
}

// The reader/writer underneath, for what the store itself never exercises.
TEST(IniFile, NewKeyGoesAfterTheSectionsLastEntryAndValuesChangeInPlace)
{
    platform::IniFile file;
    // Everything after "=" up to the line end is the value, ";" included; the blank line stays
    // between [A]'s entries and [B].
    file.Parse("[A]\nk = old ; not a comment here\n\n[B]\nz=1\n");
    // Section and key names match regardless of case: "a" finds [A], and "K" below finds k.
    file.SetValue("a", "new", "2");
    file.SetValue("A", "K", "fresh");
    // Setting z to the value it already has leaves its line as it was.
    file.SetValue("B", "z", "1");
    // k keeps its " = " spacing and only the value changes; new=2 comes after k and ahead of the
    // blank line.
    EXPECT_EQ(file.Serialize(), "[A]\nk = fresh\nnew=2\n\n[B]\nz=1\n");
    EXPECT_EQ(file.Value("b", "Z"), "1");
    // A missing section and a missing key both give an empty result.
    EXPECT_FALSE(file.Value("C", "z"));
    EXPECT_FALSE(file.Value("A", "missing"));
}

}  // namespace
