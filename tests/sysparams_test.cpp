// The drag setting: read from and saved to the user's profile under the XDG config
// folder, or changed for this process only.

#include "platform/os/SysParams.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;

class SysParams : public ::testing::Test {
protected:
    SysParams() { ResetSystemParametersForTest(); }
    ~SysParams() override { ResetSystemParametersForTest(); }

    std::string Profile() const { return config / "quillery/desktop.ini"; }

    static std::int32_t Get()
    {
        std::int32_t value = -7;
        EXPECT_EQ(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &value, 0), 1);
        return value;
    }

    ostest::TempDir config;
    ostest::ScopedEnv xdg{"XDG_CONFIG_HOME", config.Path()};
};

struct ProfileCase {
    const char* name;
    std::optional<std::string> profile;
    std::int32_t expected;
    friend void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }
};

class SysParamsRead : public SysParams, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(SysParamsRead, ReadsTheSavedFlag)
{
    if (GetParam().profile)
        ostest::WriteFile(Profile(), *GetParam().profile);
    EXPECT_EQ(Get(), GetParam().expected);
}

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
    ostest::WriteFile(Profile(), "; mine\n[Keyboard]\nDelay=1\n");
    std::int32_t unused = 0;
    EXPECT_NE(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, &unused, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE), 0);
    EXPECT_EQ(Get(), 0);
    EXPECT_EQ(ostest::ReadFile(Profile()), "; mine\n[Keyboard]\nDelay=1\n[Desktop]\nDragFullWindows=0\n");

    ResetSystemParametersForTest();  // as a fresh process would see it
    EXPECT_EQ(Get(), 0);

    EXPECT_NE(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 1, &unused, SPIF_UPDATEINIFILE), 0);
    EXPECT_EQ(ostest::ReadFile(Profile()), "; mine\n[Keyboard]\nDelay=1\n[Desktop]\nDragFullWindows=1\n");
    EXPECT_EQ(Get(), 1);
}

TEST_F(SysParams, UnsavedChangeHoldsForThisProcessOnly)
{
    EXPECT_NE(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_SENDCHANGE), 0);
    EXPECT_EQ(Get(), 0);
    EXPECT_FALSE(std::filesystem::exists(Profile()));
    ResetSystemParametersForTest();
    EXPECT_EQ(Get(), 1);
}

TEST_F(SysParams, SavedChangeReplacesAnEarlierUnsavedOne)
{
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, 0);
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 7, nullptr, SPIF_UPDATEINIFILE);
    EXPECT_EQ(Get(), 1);
    ostest::WriteFile(Profile(), "[Desktop]\nDragFullWindows=0\n");  // another program saves "off"
    EXPECT_EQ(Get(), 0);
}

TEST_F(SysParams, RefusedCalls)
{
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
    EXPECT_EQ(SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE), 0);
    EXPECT_EQ(Get(), 0);
    EXPECT_EQ(ostest::ReadFile(config / "file"), "x");
}

TEST_F(SysParams, WithoutXdgConfigHomeTheProfileIsUnderHome)
{
    ostest::TempDir home;
    ostest::ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
    ostest::ScopedEnv homeVar("HOME", home.Path());
    EXPECT_EQ(DesktopSettingsPath(), home / ".config/quillery/desktop.ini");
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, nullptr, SPIF_UPDATEINIFILE);
    EXPECT_EQ(ostest::ReadFile(home / ".config/quillery/desktop.ini"), "[Desktop]\nDragFullWindows=0\n");
}

// The restore for ends that skip the program's own: it undoes only a switch-off that
// this process saved and has not undone, and only in the profile it was made in.
struct LeftOffCase {
    const char* name;
    std::optional<std::string> profileAtStart;
    std::vector<unsigned> savedChanges;  // flags saved in order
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
    EXPECT_FALSE(RestoreDragSettingLeftOff()) << "once is enough";
}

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
        std::filesystem::remove_all(config / "quillery");
        EXPECT_FALSE(RestoreDragSettingLeftOff());
    }
    EXPECT_FALSE(std::filesystem::exists(config / "quillery")) << "a profile removed meanwhile is not made anew";
    EXPECT_FALSE(std::filesystem::exists(other / "quillery")) << "nor one the process never switched";
}

}  // namespace
