// A file the programs open by bare name (a song, the price list, the help file) is
// found in the current folder first and then in the installed songs folder, which
// lies where the install put it beside the programs' folder; a program without one
// (in a build tree) looks in the current folder alone.

#include "platform/os/ChildProcess.h"
#include "platform/os/Mci.h"
#include "platform/os/Shell.h"
#include "platform/os/SongsFolder.h"
#include "platform/runtime/Help.h"
#include "platform/contract/Types.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <errno.h>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace std::chrono_literals;

// An install as the build lays it out, in a temporary prefix: the programs' folder
// (the running program's, for the code under test), the songs folder beside it, and
// an empty home folder as the current folder.
class SongsFolderLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path fromPrograms(QUILLERY_SONGS_FROM_PROGRAMS);
        if (fromPrograms.is_absolute())
            GTEST_SKIP() << "this build's songs folder is absolute: " << fromPrograms;
        std::filesystem::create_directories(programs);
        songs = (std::filesystem::path(programs) / fromPrograms).lexically_normal().string();
        for (const char* file : {"ARDW1.MP3", "Ardw2.mp3", "kitten.mp3", "price.pdf", "BOOKHELP.HLP", "sub/a.mp3"})
            ostest::WriteFile(songs + "/" + file, "songs folder");
        ostest::WriteFile(home / "ardw2.MP3", "current folder");
        std::filesystem::create_directories(home / "Kitten.mp3");  // a folder is not the song
        SetProgramFolderForTest(programs);
    }
    void TearDown() override { SetProgramFolderForTest(""); }

    ostest::TempDir prefix;
    const std::string programs = prefix / "bin";
    std::string songs;
    ostest::TempDir home;
    ostest::ScopedCwd cwd{home.Path()};
};

TEST_F(SongsFolderLookup, TheCurrentFolderFirstThenTheSongsFolderInAnyLetterCase)
{
    EXPECT_EQ(SongsFolder(), songs);
    const struct {
        std::string asked;
        std::string found;
    } table[] = {
        {"Ardw1.mp3", songs + "/ARDW1.MP3"},      // only in the songs folder, in capitals there
        {"Ardw2.mp3", "ardw2.MP3"},               // in both: the current folder's
        {"Kitten.mp3", songs + "/kitten.mp3"},    // the current folder has only a folder of that name
        {"price.pdf", songs + "/price.pdf"},
        {"Gone.mp3", "Gone.mp3"},                 // in neither: unchanged, the caller fails
        {"sub/a.mp3", "sub/a.mp3"},               // only a bare name goes to the songs folder
        {"", ""},
    };
    for (const auto& row : table)
        EXPECT_EQ(FindBareFile(row.asked), row.found) << row.asked;
}

// A program in a build tree (build/bin) has no songs folder beside it.
TEST_F(SongsFolderLookup, AProgramWithNoSongsFolderBesideItLooksInTheCurrentFolderAlone)
{
    const std::string buildPrograms = prefix / "build/bin";
    std::filesystem::create_directories(buildPrograms);
    SetProgramFolderForTest(buildPrograms);
    EXPECT_EQ(SongsFolder(), "");
    EXPECT_EQ(FindBareFile("Ardw1.mp3"), "Ardw1.mp3");
    EXPECT_EQ(FindBareFile("Ardw2.mp3"), "ardw2.MP3");
}

// What the programs do with it: a page plays its song from the songs folder, a song
// in neither folder is named on standard error with both, the help file opens from
// the songs folder.
TEST_F(SongsFolderLookup, SongsAndTheHelpFileComeFromTheSongsFolder)
{
    mci::UseRecordingDevice(true);
    ASSERT_EQ(mci::SendString("open mpegvideo!Ardw1.mp3 alias Mp3"), mci::kOk);
    ASSERT_EQ(mci::SendString("play Mp3"), mci::kOk);
    EXPECT_EQ(mci::RecordedNowPlaying(), songs + "/ARDW1.MP3");
    mci::SendString("close Mp3");

    const std::string gone = "Gone" + std::to_string(std::random_device()()) + ".mp3";  // told once per process
    ::testing::internal::CaptureStderr();
    mci::SendString("open mpegvideo!" + gone + " alias Mp3");
    mci::SendString("close Mp3");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string(program_invocation_short_name) + ": song file \"" + gone + "\" not found in the current folder "
                  + std::filesystem::canonical(home.Path()).string() + " nor in the songs folder " + songs + "\n");
    mci::UseRecordingDevice(false);

    const std::string record = home / "opened";
    ostest::WriteScript(prefix / "opener", "printf '%s' \"$1\" > '" + record + "'\n");
    SetOpenerForTest(prefix / "opener");
    help::SetHelpFile("bookhelp.hlp", "");
    EXPECT_TRUE(help::ShowHelp(stdaction::HelpContents).Ok());
    help::SetHelpFile("", "");
    SetOpenerForTest("");
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
    EXPECT_EQ(ostest::ReadFile(record), songs + "/BOOKHELP.HLP");
}

}  // namespace
