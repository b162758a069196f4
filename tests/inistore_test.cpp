// The INI store's bookkeeping: what Setup reads and what Teardown leaves in the
// file. The user's own lines must come out exactly as they went in.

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

struct RoundTripCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file
    Sectors sectors;                    // what Setup reads
    std::string after;                  // the file after Teardown
    friend void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }
};

std::string binaryGarbage()
{
    static const char bytes[] = "\x7f" "ELF\x02\x01\x01\0\0\0=\xff\xfe[\x00\x01]\r\r\n\xc3\x28 no = sections here";
    return std::string(bytes, sizeof bytes - 1);
}

const std::string kLongLine(100 * 1024, 'x');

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
    ostest::TempDir dir;
    ostest::ScopedCwd cwd(dir.Path());
    if (c.before)
        ostest::WriteFile(dir / "ardwenbk.INI", *c.before);

    IniStore store;
    store.Setup("ardwenbk.INI");
    EXPECT_EQ(store.Sectors(), c.sectors);
    store.FlushHook();
    store.Teardown();

    EXPECT_EQ(ostest::ReadFile(dir / "ardwenbk.INI"), c.after);
    EXPECT_TRUE(store.Sectors().empty()) << "Teardown frees the list";
    EXPECT_EQ(ostest::FileNames(dir.Path()), std::vector<std::string>{"ardwenbk.INI"}) << "no temp file left";
}

INSTANTIATE_TEST_SUITE_P(Files, IniStoreRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniStore, WritesBackToTheFileItReadEvenAfterTheFolderChanged)
{
    ostest::TempDir first;
    ostest::TempDir second;
    ostest::ScopedCwd cwd(first.Path());
    IniStore store;
    store.Setup("vorlane.INI");
    {
        ostest::ScopedCwd elsewhere(second.Path());
        store.Teardown();
    }
    EXPECT_EQ(ostest::ReadFile(first / "vorlane.INI"), "[__Dont_Touch_Me__]\nSectors=0\n");
    EXPECT_FALSE(ostest::ReadFile(second / "vorlane.INI"));
}

TEST(IniStore, KeepsWhatTheUserWroteWhileTheProgramRan)
{
    ostest::TempDir dir;
    ostest::ScopedCwd cwd(dir.Path());
    ostest::WriteFile(dir / "a.INI", "[__Dont_Touch_Me__]\nSectors=1\nSectors_1=a,b,c\n");
    IniStore store;
    store.Setup("a.INI");
    ostest::WriteFile(dir / "a.INI", "[Mine]\nk=v\n");
    store.Teardown();
    EXPECT_EQ(ostest::ReadFile(dir / "a.INI"), "[Mine]\nk=v\n[__Dont_Touch_Me__]\nSectors=1\nSectors_1=a,b,c\n");
}

TEST(IniStore, KeepsTheFilesPermissions)
{
    ostest::TempDir dir;
    ostest::ScopedCwd cwd(dir.Path());
    ostest::WriteFile(dir / "a.INI", "[Window]\n");
    std::filesystem::permissions(dir / "a.INI", std::filesystem::perms(0640));
    IniStore store;
    store.Setup("a.INI");
    store.Teardown();
    EXPECT_EQ(ostest::ReadFile(dir / "a.INI"), "[Window]\n[__Dont_Touch_Me__]\nSectors=0\n");
    EXPECT_EQ(std::filesystem::status(dir / "a.INI").permissions(), std::filesystem::perms(0640));
}

TEST(IniStore, FollowsASymbolicLinkInsteadOfReplacingIt)
{
    ostest::TempDir dir;
    ostest::ScopedCwd cwd(dir.Path());
    ostest::WriteFile(dir / "real.ini", "[Window]\n");
    std::filesystem::create_symlink("real.ini", dir / "a.INI");
    IniStore store;
    store.Setup("a.INI");
    store.Teardown();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "a.INI"));
    EXPECT_EQ(ostest::ReadFile(dir / "real.ini"), "[Window]\n[__Dont_Touch_Me__]\nSectors=0\n");
}

TEST(IniStore, SomethingThatIsNoFileIsLeftAlone)
{
    ostest::TempDir dir;
    ostest::ScopedCwd cwd(dir.Path());
    std::filesystem::create_directory(dir / "a.INI");
    IniStore store;
    store.Setup("a.INI");
    EXPECT_TRUE(store.Sectors().empty());
    store.Teardown();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a.INI"));
}

TEST(IniStore, UnreadableFileIsNeverOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    ostest::TempDir dir;
    ostest::ScopedCwd cwd(dir.Path());
    ostest::WriteFile(dir / "a.INI", "[Window]\nX=1\n");
    std::filesystem::permissions(dir / "a.INI", std::filesystem::perms::none);
    IniStore store;
    store.Setup("a.INI");
    store.Teardown();
    std::filesystem::permissions(dir / "a.INI", std::filesystem::perms::owner_read);
    EXPECT_EQ(ostest::ReadFile(dir / "a.INI"), "[Window]\nX=1\n");
}

TEST(IniStore, VanishedFolderIsNoCrash)
{
    ostest::TempDir dir;
    const std::string gone = dir / "gone";
    std::filesystem::create_directory(gone);
    ostest::ScopedCwd cwd(gone);
    IniStore store;
    store.Setup("a.INI");
    std::filesystem::remove(gone);
    store.Teardown();
    EXPECT_FALSE(std::filesystem::exists(gone));
}

// A write that fails half-way (here: the file-size limit) must leave the old file
// whole and no temporary file behind.
TEST(IniStore, FailedWriteLeavesTheOldFileWhole)
{
    ostest::TempDir dir;
    ostest::ScopedCwd cwd(dir.Path());
    const std::string before = "; the user's own settings\n[Window]\nX=10\nY=20\nWidth=640\nHeight=480\n";
    ostest::WriteFile(dir / "a.INI", before);
    IniStore store;
    store.Setup("a.INI");

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64;
    struct sigaction ignore {}, oldAction {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &oldAction);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store.Teardown();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::sigaction(SIGXFSZ, &oldAction, nullptr);

    EXPECT_EQ(ostest::ReadFile(dir / "a.INI"), before);
    EXPECT_EQ(ostest::FileNames(dir.Path()), std::vector<std::string>{"a.INI"});
}

TEST(IniStore, TeardownWithoutSetupWritesNothing)
{
    ostest::TempDir dir;
    ostest::ScopedCwd cwd(dir.Path());
    IniStore store;
    store.Teardown();
    EXPECT_TRUE(ostest::FileNames(dir.Path()).empty());
}

// The reader/writer underneath, for what the store itself never exercises.
TEST(IniFile, NewKeyGoesAfterTheSectionsLastEntryAndValuesChangeInPlace)
{
    platform::IniFile file;
    file.Parse("[A]\nk = old ; not a comment here\n\n[B]\nz=1\n");
    file.SetValue("a", "new", "2");
    file.SetValue("A", "K", "fresh");
    file.SetValue("B", "z", "1");
    EXPECT_EQ(file.Serialize(), "[A]\nk = fresh\nnew=2\n\n[B]\nz=1\n");
    EXPECT_EQ(file.Value("b", "Z"), "1");
    EXPECT_FALSE(file.Value("C", "z"));
    EXPECT_FALSE(file.Value("A", "missing"));
}

}  // namespace
