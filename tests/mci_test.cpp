// The media command interface: the command language, its errors, the alias table,
// the real sound device on SDL's dummy driver, and commands from many threads.

#include "platform/os/Mci.h"
#include "platform/os/MciCommand.h"
#include "platform/os/SdlMusicOutput.h"
#include "support/OsFixtures.h"
#include "support/ToneFile.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace platform::mci;

namespace {

// Sends "status <alias> mode" and returns the answer text. The command table below expects a
// failing command to leave the answer empty, so an alias that is not open reads as "" rather than
// "stopped".
std::string Mode(const std::string& alias)
{
    std::string answer;
    SendString("status " + alias + " mode", &answer);
    return answer;
}

// Polls `condition` every 2 ms. It returns true as soon as the condition holds, even on the first
// call with no sleep. It returns false only when a check fails after the deadline has passed, so
// the condition is always tested once more after the timeout runs out.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // A short sleep keeps the wait from spinning a core while a background song plays on.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

// ---- The command language ---------------------------------------------------------

TEST(MciParser, OpenFormsYieldTypeFileAndAlias)
{
    // One row per command text. `type`, `file` and `alias` are checked only when `result` is kOk.
    struct Case {
        const char* text;
        unsigned result;
        const char* type;
        const char* file;
        const char* alias;
    };
    // The rows cover the prefix form "type!file", the type keyword before or after the alias,
    // keywords and type names in any letter case (MpegVideo comes back as "mpegvideo"), the file
    // name as the default alias, and a quoted name with blanks around it. They also show that only
    // the first '!' splits type from file: "mpegvideo!a!b.mp3" gives the file "a!b.mp3".
    const Case cases[] = {
        {"open mpegvideo!Ardw1.mp3 alias Mp3", kOk, "mpegvideo", "Ardw1.mp3", "Mp3"},
        {"OPEN MpegVideo!songs/Ardw1.mp3 ALIAS Mp3", kOk, "mpegvideo", "songs/Ardw1.mp3", "Mp3"},
        {"open Ardw1.mp3 type MPEGVIDEO alias Song", kOk, "mpegvideo", "Ardw1.mp3", "Song"},
        {"open Ardw1.mp3 alias Song type mpegvideo", kOk, "mpegvideo", "Ardw1.mp3", "Song"},
        {"open Kitten.MP3", kOk, "mpegvideo", "Kitten.MP3", "Kitten.MP3"},
        {"open   \"my songs/a b.mp3\"   alias  X ", kOk, "mpegvideo", "my songs/a b.mp3", "X"},
        {"open mpegvideo!a!b.mp3 alias X", kOk, "mpegvideo", "a!b.mp3", "X"},
        // The extension is the last part of the file name, not of a folder name.
        {"open songs.mp3/readme alias X", kErrNoTypeForFile, "", "", ""},
        {"open notes.txt", kErrNoTypeForFile, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MciCommand command;
        ASSERT_EQ(ParseMciCommand(c.text, &command), c.result);
        // Error rows compare only the result code, because the command's fields are not defined
        // after a failed parse.
        if (c.result != kOk)
            continue;
        EXPECT_EQ(command.verb, MciVerb::Open);
        EXPECT_EQ(command.type, c.type);
        EXPECT_EQ(command.file, c.file);
        EXPECT_EQ(command.alias, c.alias);
    }
}

TEST(MciErrors, EveryCodeHasItsOwnTextAndUnknownCodesHaveNone)
{
    // Every result code the interface defines, kOk included, must map to a text.
    const unsigned codes[] = {kOk, kErrUnknownCommand, kErrUnknownKeyword, kErrDeviceNotOpen,
                              kErrUnknownDeviceType, kErrNoTypeForFile, kErrMissingArgument,
                              kErrFileUnplayable, kErrDeviceUnavailable, kErrDuplicateAlias,
                              kErrUnmatchedQuote};
    // A set keeps only distinct texts, so if two codes shared one text the size check below would
    // find fewer than the 11 codes.
    std::set<std::string> texts;
    for (unsigned code : codes) {
        const std::string text = ErrorString(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_LT(text.size(), 128u) << "must fit the kit's 128-character buffer: " << code;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(codes));
    // 1 and 300 are not in the list above, and ErrorString gives them an empty text.
    EXPECT_EQ(ErrorString(1), "");
    EXPECT_EQ(ErrorString(300), "");
}

// ---- The session, on the recording device -----------------------------------------

class MciRecorded : public ::testing::Test {
protected:
    // Every test in this suite starts on a fresh recording device, and TearDown switches back to
    // the real one for later suites.
    void SetUp() override { UseRecordingDevice(true); }
    void TearDown() override { UseRecordingDevice(false); }
};

// One sequence of commands as a program (or a careless caller) would send them. Each
// row: the command, its result, the answer it returns, and what plays afterwards.
TEST_F(MciRecorded, CommandTable)
{
    // The recording device refuses Broken.mp3 with kErrFileUnplayable, as the row that opens it
    // expects.
    SetUnplayableFiles({"Broken.mp3"});
    struct Step {
        const char* command;
        unsigned result;
        const char* answer;
        const char* nowPlaying;
    };
    // The rows run in order, and each depends on what the earlier ones left open or playing. Alias
    // matching ignores letter case: "PLAY mp3" reaches the device opened as "Mp3", and opening
    // "MP3" again is a duplicate.
    const Step steps[] = {
        // The first Play of a process: stop and close fail, nothing is open yet.
        {"stop Mp3", kErrDeviceNotOpen, "", ""},
        {"close Mp3", kErrDeviceNotOpen, "", ""},
        {"open mpegvideo!Ardw1.mp3 alias Mp3", kOk, "", ""},
        {"status Mp3 mode", kOk, "stopped", ""},
        {"PLAY mp3", kOk, "", "Ardw1.mp3"},
        {"Status MP3 Mode", kOk, "playing", "Ardw1.mp3"},
        {"open mpegvideo!Ardw2.mp3 alias MP3", kErrDuplicateAlias, "", "Ardw1.mp3"},
        // A second device takes over the one output; the first falls silent.
        {"open Ardw2.mp3 type mpegvideo alias Second", kOk, "", "Ardw1.mp3"},
        {"play second", kOk, "", "Ardw2.mp3"},
        {"status Mp3 mode", kOk, "stopped", "Ardw2.mp3"},
        {"stop Mp3", kOk, "", "Ardw2.mp3"},
        {"close Mp3", kOk, "", "Ardw2.mp3"},
        {"close Second", kOk, "", ""},
        {"play Second", kErrDeviceNotOpen, "", ""},
        {"play Mp3", kErrDeviceNotOpen, "", ""},
        // Without an alias the device goes by its file name.
        {"open Kitten.mp3", kOk, "", ""},
        {"play kitten.MP3", kOk, "", "Kitten.mp3"},
        {"stop Kitten.mp3", kOk, "", ""},
        {"close Kitten.mp3", kOk, "", ""},
        {"open \"my song.mp3\" alias Quoted", kOk, "", ""},
        {"play Quoted", kOk, "", "my song.mp3"},
        {"close quoted", kOk, "", ""},
        // An unplayable file leaves the alias free.
        {"open mpegvideo!Broken.mp3 alias Mp3", kErrFileUnplayable, "", ""},
        {"play Mp3", kErrDeviceNotOpen, "", ""},
        {"open mpegvideo!Ardw3.mp3 alias Mp3", kOk, "", ""},
        {"play Mp3", kOk, "", "Ardw3.mp3"},
        // Faulty commands change nothing.
        {"", kErrUnknownCommand, "", "Ardw3.mp3"},
        {"   ", kErrUnknownCommand, "", "Ardw3.mp3"},
        {"rewind Mp3", kErrUnknownCommand, "", "Ardw3.mp3"},
        {"open", kErrMissingArgument, "", "Ardw3.mp3"},
        {"stop", kErrMissingArgument, "", "Ardw3.mp3"},
        {"status Mp3", kErrMissingArgument, "", "Ardw3.mp3"},
        {"open mpegvideo! alias X", kErrMissingArgument, "", "Ardw3.mp3"},
        {"open mpegvideo!a.mp3 alias", kErrMissingArgument, "", "Ardw3.mp3"},
        {"open a.mp3 type", kErrMissingArgument, "", "Ardw3.mp3"},
        {"open waveform!a.mp3 alias X", kErrUnknownDeviceType, "", "Ardw3.mp3"},
        {"open a.mp3 type cdaudio", kErrUnknownDeviceType, "", "Ardw3.mp3"},
        {"open noextension alias X", kErrNoTypeForFile, "", "Ardw3.mp3"},
        {"open a.mp3 alias X loudly", kErrUnknownKeyword, "", "Ardw3.mp3"},
        {"stop Mp3 now", kErrUnknownKeyword, "", "Ardw3.mp3"},
        {"status Mp3 length", kErrUnknownKeyword, "", "Ardw3.mp3"},
        {"open \"a.mp3 alias X", kErrUnmatchedQuote, "", "Ardw3.mp3"},
        {"play X", kErrDeviceNotOpen, "", "Ardw3.mp3"},
        {"close Mp3", kOk, "", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        // The answer is preset so a command that failed to overwrite it would be caught. Every row
        // expects it replaced, with "" for anything but a successful status.
        std::string answer = "left over";
        EXPECT_EQ(SendString(step.command, &answer), step.result);
        EXPECT_EQ(answer, step.answer);
        // RecordedNowPlaying gives the file the recording device is playing, or "" when it is
        // silent.
        EXPECT_EQ(RecordedNowPlaying(), step.nowPlaying);
    }
}

TEST_F(MciRecorded, LogsEveryCommandInOrderWithItsResult)
{
    // The answer pointer may be omitted or passed as nullptr when only the result matters.
    SendString("close Mp3");
    SendString("bogus words");
    SendString("open mpegvideo!A.mp3 alias Mp3");
    SendString("play Mp3", nullptr);

    const std::vector<std::string> expected = {"close Mp3", "bogus words",
                                               "open mpegvideo!A.mp3 alias Mp3", "play Mp3"};
    // The log keeps each text exactly as sent, in order, including unparsable commands and
    // commands that failed.
    EXPECT_EQ(SentCommands(), expected);
    const std::vector<SentCommand> log = SentCommandLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].result, kErrDeviceNotOpen);
    EXPECT_EQ(log[1].result, kErrUnknownCommand);
    EXPECT_EQ(log[2].result, kOk);
    EXPECT_EQ(log[3].result, kOk);

    // After clearing, logging starts again from an empty list.
    ClearSentCommands();
    EXPECT_TRUE(SentCommands().empty());
    SendString("stop Mp3");
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"stop Mp3"});
}

TEST_F(MciRecorded, SwitchingDevicesStartsFromAFreshState)
{
    SendString("open mpegvideo!A.mp3 alias Mp3");
    SendString("play Mp3");
    // This unplayable list is set before the device switch, so the successful open of B.mp3
    // afterwards shows the switch also forgets this list.
    SetUnplayableFiles({"B.mp3"});
    ASSERT_EQ(RecordedNowPlaying(), "A.mp3");

    // Switching to the recording device while already on it still resets everything: the log, what
    // plays, the open aliases.
    UseRecordingDevice(true);
    EXPECT_TRUE(SentCommands().empty());
    EXPECT_EQ(RecordedNowPlaying(), "");
    EXPECT_EQ(SendString("stop Mp3"), kErrDeviceNotOpen);
    EXPECT_EQ(SendString("open mpegvideo!B.mp3 alias Mp3"), kOk);
}

// A song that is not in the current folder fails in silence, as before; standard error
// is told once per file name which file was looked for in which folder. A song that is
// there in other letters, or a file that is there but is no sound, is not missing; a
// folder of that name is named as one.
TEST_F(MciRecorded, MissingSongIsNamedOnceWithItsFolder)
{
    // A fresh folder becomes the current folder, so bare song names are looked up there.
    ostest::TempDir songs;
    ostest::ScopedCwd cwd(songs.Path());
    // Each name is told once per process: names of their own for this run.
    const std::string run = std::to_string(std::random_device()());
    const std::string gone = "Gone" + run + ".mp3";
    const std::string goneToo = "sub/Gone" + run + ".mp3";
    const std::string caps = "Caps" + run + ".mp3";
    const std::string empty = "Empty" + run + ".mp3";
    const std::string folder = "Folder" + run + ".mp3";
    // Only the letter case differs from `caps`, so opening `caps` finds this file and nothing is
    // reported for it.
    ostest::WriteFile(songs / ("CAPS" + run + ".MP3"), "sound");
    ostest::WriteFile(songs / empty, "");
    std::filesystem::create_directory(songs / folder);

    ::testing::internal::CaptureStderr();
    // `gone` is opened three times and `folder` twice; the expected output names each of them
    // once. `caps` and `empty` are there and produce nothing. `goneToo` is a different name, so it
    // gets its own line.
    for (const std::string& name : {gone, caps, gone, empty, folder, goneToo, gone, folder}) {
        SendString("open mpegvideo!" + name + " alias Mp3");
        SendString("close Mp3");
    }
    const std::string said = ::testing::internal::GetCapturedStderr();

    // The expected text uses the canonical path, so symlinks in the temporary folder's path do not
    // break the comparison.
    const std::string current = " the current folder " + std::filesystem::canonical(songs.Path()).string();
    const std::string where = " not found in" + current;
    // program_invocation_short_name is the glibc name of the running program without its
    // directory, and the message starts with it.
    const std::string prefix = std::string(program_invocation_short_name) + ": song file \"";
    // Lines come in the order of first failure: gone, then folder, then goneToo.
    EXPECT_EQ(said, prefix + gone + "\"" + where + "\n" +                           //
                        prefix + folder + "\" in" + current + " is a folder\n" +  // there, but no song
                        prefix + goneToo + "\"" + where + "\n");
}

// ---- The real device: SDL2_mixer on SDL's dummy driver ----------------------------

class MciSound : public ::testing::Test {
protected:
    // Runs once per suite. It makes three tone files in a scratch folder: short.mp3 is the one a
    // test waits to hear end, while long.mp3 and other.mp3 are used where a song must still be
    // playing during the checks.
    static void SetUpTestSuite()
    {
        // An overwrite flag of 0 keeps any driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; this covers direct runs
        folder_ = new testsupport::ScratchFolder("mci-test");
        ASSERT_TRUE(testsupport::MakeToneMp3(folder_->Path() / "long.mp3", 3.0, 440));
        ASSERT_TRUE(testsupport::MakeToneMp3(folder_->Path() / "other.mp3", 3.0, 660));
        ASSERT_TRUE(testsupport::MakeToneMp3(folder_->Path() / "short.mp3", 0.3, 880));
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override
    {
        // Each test starts on the real device with the output shut, which
        // SoundOutputStartsOnTheFirstPlayableFileOnly asserts first.
        UseRecordingDevice(false);
        Shutdown();
    }
    void TearDown() override { Shutdown(); }

    // Gives the full path of `name` inside the scratch folder.
    static std::string File(const std::string& name) { return folder_->File(name); }
    static bool AnythingPlays() { return SdlMusicOutput::Instance().IsAnyPlaying(); }

    static testsupport::ScratchFolder* folder_;
};

// Definition of the static member, which is set by SetUpTestSuite.
testsupport::ScratchFolder* MciSound::folder_ = nullptr;

TEST_F(MciSound, UnplayableFilesFailToOpenAndLeaveSilence)
{
    const std::string empty = File("empty.mp3");
    std::ofstream(empty).close();
    const std::string random = File("random.mp3");
    {
        std::ofstream out(random, std::ios::binary);
        // A fixed seed of 7 makes the 20000 bytes the same on every run.
        std::mt19937 bytes(7);
        for (int i = 0; i < 20000; ++i)
            out.put(static_cast<char>(bytes() & 0xFF));
    }
    const std::string text = File("text.mp3");
    std::ofstream(text) << "these are words, not sound\n";
    const std::string folder = File("folder.mp3");
    std::filesystem::create_directory(folder);
    // The name is 296 'a's plus ".mp3", 300 characters, longer than the 255-byte name limit of
    // common Linux file systems. It is never created.
    const std::string longName = File(std::string(296, 'a') + ".mp3");

    for (const std::string& bad : {File("missing.mp3"), empty, random, text, folder, longName}) {
        // The trace shows at most 40 characters of the base name, so the long name does not flood
        // the output.
        SCOPED_TRACE(bad.substr(bad.find_last_of('/') + 1, 40));
        // Each round first gets a song playing, so the silence checked at the end shows the failed
        // open did not start anything.
        ASSERT_EQ(SendString("open mpegvideo!" + File("long.mp3") + " alias Mp3"), kOk);
        ASSERT_EQ(SendString("play Mp3"), kOk);
        ASSERT_TRUE(AnythingPlays());

        EXPECT_EQ(SendString("stop Mp3"), kOk);
        EXPECT_EQ(SendString("close Mp3"), kOk);
        EXPECT_EQ(SendString("open mpegvideo!" + bad + " alias Mp3"), kErrFileUnplayable);
        // The failed open leaves the alias unregistered.
        EXPECT_EQ(SendString("play Mp3"), kErrDeviceNotOpen);
        EXPECT_FALSE(AnythingPlays());
    }
}

// The real device gets the file that is there: "ARDW1.MP3" for "Ardw1.mp3".
TEST_F(MciSound, BareNameOpensTheFileInAnyLetterCase)
{
    // The only file is the upper-case copy. "Ardw2.mp3" has no file in any case, so opening it
    // fails.
    const std::filesystem::path songs = folder_->Path() / "caps";
    std::filesystem::create_directories(songs);
    std::filesystem::copy_file(File("long.mp3"), songs / "ARDW1.MP3");
    ostest::ScopedCwd cwd(songs.string());
    EXPECT_EQ(SendString("open mpegvideo!Ardw1.mp3 alias Mp3"), kOk);
    EXPECT_EQ(SendString("play Mp3"), kOk);
    EXPECT_TRUE(AnythingPlays());
    EXPECT_EQ(SendString("close Mp3"), kOk);
    EXPECT_EQ(SendString("open mpegvideo!Ardw2.mp3 alias Mp3"), kErrFileUnplayable);
}

TEST_F(MciSound, SoundOutputStartsOnTheFirstPlayableFileOnly)
{
    // The failing opens and the stop below must not start the output. Only the open of a playable
    // file does.
    ASSERT_FALSE(SdlMusicOutput::Instance().IsOpen());
    const std::string empty = File("empty-lazy.mp3");
    std::ofstream(empty).close();
    EXPECT_EQ(SendString("stop Mp3"), kErrDeviceNotOpen);
    EXPECT_EQ(SendString("open mpegvideo!" + File("absent.mp3") + " alias Mp3"), kErrFileUnplayable);
    EXPECT_EQ(SendString("open mpegvideo!" + empty + " alias Mp3"), kErrFileUnplayable);
    // The scratch folder's own path is passed as if it were a song.
    EXPECT_EQ(SendString("open mpegvideo!" + folder_->Path().string() + " alias Mp3"), kErrFileUnplayable);
    EXPECT_FALSE(SdlMusicOutput::Instance().IsOpen());

    EXPECT_EQ(SendString("open mpegvideo!" + File("long.mp3") + " alias Mp3"), kOk);
    EXPECT_TRUE(SdlMusicOutput::Instance().IsOpen());
}

TEST_F(MciSound, SongPlaysOnInTheBackgroundUntilItEnds)
{
    ASSERT_EQ(SendString("open mpegvideo!" + File("short.mp3") + " alias Mp3"), kOk);
    ASSERT_EQ(SendString("play Mp3"), kOk);
    EXPECT_EQ(Mode("Mp3"), "playing");
    // The short song ends by itself, and its device then reports "stopped". Five seconds is the
    // upper bound of the wait.
    EXPECT_TRUE(WaitUntil([] { return Mode("Mp3") == "stopped"; }, std::chrono::seconds(5)));
    // An ended song can be played again from its beginning.
    EXPECT_EQ(SendString("play Mp3"), kOk);
    EXPECT_EQ(Mode("Mp3"), "playing");
}

TEST_F(MciSound, OneSongAtATimeAndOnlyItsOwnDeviceStopsIt)
{
    ASSERT_EQ(SendString("open mpegvideo!" + File("long.mp3") + " alias One"), kOk);
    ASSERT_EQ(SendString("open mpegvideo!" + File("other.mp3") + " alias Two"), kOk);
    ASSERT_EQ(SendString("play One"), kOk);
    ASSERT_EQ(SendString("play Two"), kOk);
    // Playing Two takes the single output, so One reports "stopped" without having been sent a
    // stop.
    EXPECT_EQ(Mode("One"), "stopped");
    EXPECT_EQ(Mode("Two"), "playing");

    // Stopping and closing One must leave Two's playback untouched.
    EXPECT_EQ(SendString("stop One"), kOk);
    EXPECT_EQ(SendString("close One"), kOk);
    EXPECT_EQ(Mode("Two"), "playing");

    EXPECT_EQ(SendString("close Two"), kOk);
    EXPECT_FALSE(AnythingPlays());
}

TEST_F(MciSound, ShutdownSilencesClosesDevicesAndAllowsARestart)
{
    ASSERT_EQ(SendString("open mpegvideo!" + File("long.mp3") + " alias Mp3"), kOk);
    ASSERT_EQ(SendString("play Mp3"), kOk);
    // Shutdown closes the output and forgets every alias. The open that follows starts the output
    // again.
    Shutdown();
    EXPECT_FALSE(SdlMusicOutput::Instance().IsOpen());
    EXPECT_EQ(SendString("stop Mp3"), kErrDeviceNotOpen);

    EXPECT_EQ(SendString("open mpegvideo!" + File("long.mp3") + " alias Mp3"), kOk);
    EXPECT_EQ(SendString("play Mp3"), kOk);
    EXPECT_TRUE(AnythingPlays());
}

// Pages send their commands from threads with 25,000-byte stacks. Starting SDL audio
// loads driver libraries (the default driver probes the system's sound servers and
// cards), which such a stack cannot hold; the output must do that work elsewhere.
TEST_F(MciSound, CommandsFromASmallStackThreadStartTheOutputSafely)
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because the string getenv returns may be changed by later environment
    // calls.
    const std::string previous = driver ? driver : "";
    unsetenv("SDL_AUDIODRIVER");  // the driver a user's machine would choose

    // The thread receives this struct by pointer and fills in both result codes. pthread_join
    // makes those writes visible before they are read below.
    struct Results {
        std::string file;
        unsigned open = 0;
        unsigned play = 0;
    } results{File("short.mp3")};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // pthread_attr_setstacksize refuses sizes below PTHREAD_STACK_MIN, so this also checks that
    // 25000 bytes is allowed.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 25000), 0);
    pthread_t page;
    ASSERT_EQ(pthread_create(
                  &page, &attributes,
                  [](void* argument) -> void* {
                      auto* r = static_cast<Results*>(argument);
                      r->open = SendString("open mpegvideo!" + r->file + " alias Mp3");
                      r->play = SendString("play Mp3");
                      return nullptr;
                  },
                  &results),
              0);
    pthread_join(page, nullptr);
    pthread_attr_destroy(&attributes);
    // The output is shut on the main thread before the driver setting is restored, so later tests
    // reopen with the old driver.
    Shutdown();
    // The variable is set again only if it existed before; otherwise it stays unset.
    if (driver)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);

    // A machine without a sound card cannot play, but must say so instead of crashing.
    if (results.open == kOk)
        EXPECT_EQ(results.play, kOk);
    else
        EXPECT_EQ(results.open, kErrDeviceUnavailable);
}

// ---- Many page threads pressing Play at once --------------------------------------

class MciConcurrency : public MciSound, public ::testing::WithParamInterface<bool> {};

TEST_P(MciConcurrency, PlaysFromManyThreadsKeepTheTableConsistent)
{
    // The parameter picks the device: true for the recording device, false for the SDL output.
    UseRecordingDevice(GetParam());
    constexpr int kThreads = 12;
    // 12 threads × 25 rounds × 4 commands gives the 1200 log entries checked below.
    constexpr int kRounds = 25;
    std::atomic<int> unexpected{0};
    // The threads spin until released together, so their commands overlap as much as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Everything is captured by reference except `t`, which each thread needs as its own copy.
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            // Odd threads open long.mp3 and even threads other.mp3, so the open device keeps
            // changing files.
            const std::string file = File(t % 2 ? "long.mp3" : "other.mp3");
            for (int round = 0; round < kRounds; ++round) {
                const unsigned stop = SendString("stop Mp3");
                const unsigned close = SendString("close Mp3");
                const unsigned open = SendString("open mpegvideo!" + file + " alias Mp3");
                const unsigned play = SendString("play Mp3");
                // Another thread may close or reopen the alias between any two commands, so each
                // command has one permitted failure. Any other code counts as unexpected.
                if ((stop != kOk && stop != kErrDeviceNotOpen) || (close != kOk && close != kErrDeviceNotOpen)
                    || (open != kOk && open != kErrDuplicateAlias) || (play != kOk && play != kErrDeviceNotOpen))
                    ++unexpected;
            }
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(unexpected.load(), 0);
    EXPECT_EQ(SentCommands().size(), static_cast<std::size_t>(kThreads * kRounds * 4));
    // Whatever the interleaving, the alias ends in one clean state.
    SendString("close Mp3");
    EXPECT_EQ(SendString("close Mp3"), kErrDeviceNotOpen);
    EXPECT_EQ(SendString("open mpegvideo!" + File("long.mp3") + " alias Mp3"), kOk);
    EXPECT_EQ(SendString("play Mp3"), kOk);
    EXPECT_EQ(Mode("Mp3"), "playing");
    // Goes back to the real device. TearDown then shuts it.
    UseRecordingDevice(false);
}

// Both devices run the test, with "Sound" and "Recording" as the name suffixes.
INSTANTIATE_TEST_SUITE_P(Devices, MciConcurrency, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Recording" : "Sound"; });
