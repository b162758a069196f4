// The viewer kit's media operation: the exact command strings it sends for each
// action, the 127-character command buffer, and its result.

#include "platform/os/Mci.h"
#include "platform/viewerkit/FeViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mci = platform::mci;

namespace {

// Switching the device to recording mode before each test, and back afterwards, means each command
// is captured for SentCommands() rather than carried out.
class FeViewerMedia : public ::testing::Test {
protected:
    void SetUp() override { mci::UseRecordingDevice(true); }
    void TearDown() override { mci::UseRecordingDevice(false); }

    // One viewer serves every case of a test, so each case's clean start comes from resetting the
    // device rather than from a new viewer.
    platform::FeViewer viewer;
};

// Action 1 opens and plays the named file, 2 stops and closes whatever is open, and any other
// value sends nothing, as the cases below expect.
struct Call {
    std::string fileName;
    unsigned char action;
};

// Each vector lines up with the calls: results holds one byte per call, commands holds every
// string sent in order, and nowPlaying is what the device plays after the last call, or "" when
// nothing is.
struct Case {
    const char* name;
    std::vector<std::string> unplayable;
    std::vector<Call> calls;
    std::vector<unsigned char> results;
    std::vector<std::string> commands;
    std::string nowPlaying;
};

}  // namespace

// Each case starts from a fresh process: no alias open, nothing playing.
TEST_F(FeViewerMedia, SendsTheCommandsOfEachAction)
{
    const std::string open1 = "open mpegvideo!Ardw1.mp3 alias Mp3";
    const Case cases[] = {
        {"the first Play of a process: stop and close fail, the song plays",
         {},
         {{"", 2}, {"Ardw1.mp3", 1}},
         {0, 1},
         {"stop Mp3", "close Mp3", open1, "play Mp3"},
         "Ardw1.mp3"},
        {"a second Play replaces the song",
         {},
         {{"", 2}, {"Ardw1.mp3", 1}, {"", 2}, {"BElm2.mp3", 1}},
         {0, 1, 1, 1},
         {"stop Mp3", "close Mp3", open1, "play Mp3", "stop Mp3", "close Mp3",
          "open mpegvideo!BElm2.mp3 alias Mp3", "play Mp3"},
         "BElm2.mp3"},
        {"trailing blanks are removed from the file name",
         {},
         {{"Ardw1.mp3     ", 1}},
         {1},
         {open1, "play Mp3"},
         "Ardw1.mp3"},
        {"leading blanks stay, which leaves the command without a file",
         {},
         {{"  Ardw1.mp3", 1}},
         {0},
         {"open mpegvideo!  Ardw1.mp3 alias Mp3", "play Mp3"},
         ""},
        {"an all-blank file name",
         {},
         {{"   ", 1}},
         {0},
         {"open mpegvideo! alias Mp3", "play Mp3"},
         ""},
        {"stop and close ignore the file name",
         {},
         {{"Ardw1.mp3", 2}},
         {0},
         {"stop Mp3", "close Mp3"},
         ""},
        {"other actions send nothing and report failure",
         {},
         {{"Ardw1.mp3", 0}, {"Ardw1.mp3", 3}, {"Ardw1.mp3", 255}},
         {0, 0, 0},
         {},
         ""},
        {"an unplayable file silences and fails",
         {"Cinsong.mp3"},
         {{"", 2}, {"Ardw1.mp3", 1}, {"", 2}, {"Cinsong.mp3", 1}},
         {0, 1, 1, 0},
         {"stop Mp3", "close Mp3", open1, "play Mp3", "stop Mp3", "close Mp3",
          "open mpegvideo!Cinsong.mp3 alias Mp3", "play Mp3"},
         ""},
        {"the result is that of the last command: open fails, play succeeds",
         {},
         {{"Ardw1.mp3", 1}, {"Ardw2.mp3", 1}},
         {1, 1},
         {open1, "play Mp3", "open mpegvideo!Ardw2.mp3 alias Mp3", "play Mp3"},
         "Ardw1.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turning recording on again clears what the previous case sent and played; this is why
        // each case's command list holds only its own commands.
        mci::UseRecordingDevice(true);
        // This replaces the previous case's list, so the empty list in most cases leaves every
        // file playable.
        mci::SetUnplayableFiles(c.unplayable);
        std::vector<unsigned char> results;
        for (const Call& call : c.calls)
            results.push_back(viewer.MEDIAAPI(call.fileName, call.action));
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(mci::SentCommands(), c.commands);
        EXPECT_EQ(mci::RecordedNowPlaying(), c.nowPlaying);
    }
}

// "open mpegvideo!" is 15 characters and " alias Mp3" 10, so a 102-character name
// fills the 127-character command exactly; a longer one loses the end of the command.
TEST_F(FeViewerMedia, CommandsAreCutTo127Characters)
{
    // The three prefix and suffix parts add up to 15 + length + 10, so 102 makes exactly 127. At
    // 103 the cut drops the final "3". At 112 it drops all of " alias Mp3". At 300 it also cuts
    // the name itself.
    for (const std::size_t length : {std::size_t{102}, std::size_t{103}, std::size_t{112}, std::size_t{300}}) {
        SCOPED_TRACE(length);
        mci::UseRecordingDevice(true);
        // The four 's' fewer make up for ".mp3", so the name is exactly length characters long.
        const std::string name = std::string(length - 4, 's') + ".mp3";
        const std::string full = "open mpegvideo!" + name + " alias Mp3";
        const std::string sent = full.substr(0, 127);

        const unsigned char result = viewer.MEDIAAPI(name, 1);

        const std::vector<std::string> commands = mci::SentCommands();
        // Even a cut open command is followed by the play command, so each call sends exactly two.
        ASSERT_EQ(commands.size(), 2u);
        EXPECT_EQ(commands[0], sent);
        EXPECT_LE(commands[0].size(), 127u);
        EXPECT_EQ(commands[1], "play Mp3");
        // Only the uncut command opens the alias "Mp3"; cut ones open another name.
        const bool fits = full.size() <= 127;
        // For example, at 103 the device opens the alias "Mp", so "play Mp3" finds nothing open
        // and the call returns 0.
        EXPECT_EQ(result, fits ? 1 : 0);
        EXPECT_EQ(mci::RecordedNowPlaying(), fits ? name : "");
    }
}
