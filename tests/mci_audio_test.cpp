// What the media commands make the user hear, taken from SDL's disk audio driver,
// which writes the PCM it would have played (S16LE stereo, 44.1 kHz, in real time)
// to a file. Real MP3 files of pure tones are made at test time.

#include "platform/os/Mci.h"
#include "platform/os/SdlMusicOutput.h"
#include "platform/os/ThreadStart.h"
#include "support/ToneFile.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

using namespace platform::mci;

namespace {

constexpr int kRate = 44100;
constexpr int kWindow = kRate / 20;  // 50 ms
constexpr int kSilenceLevel = 300;    // the tones are made at half of full scale

// Left channel of the PCM written so far.
std::vector<std::int16_t> ReadLeftChannel(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
        left.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i])
                                                 | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return left;
}

bool HasSound(const std::vector<std::int16_t>& samples)
{
    for (std::int16_t s : samples)
        if (s > kSilenceLevel || s < -kSilenceLevel)
            return true;
    return false;
}

double SoundSeconds(const std::vector<std::int16_t>& samples)
{
    int loud = 0;
    for (std::int16_t s : samples)
        if (s > kSilenceLevel || s < -kSilenceLevel)
            ++loud;
    return static_cast<double>(loud) / kRate;
}

// The pitch of each 50 ms window, from its zero crossings; nullopt for silence.
std::vector<std::optional<double>> WindowPitches(const std::vector<std::int16_t>& samples)
{
    std::vector<std::optional<double>> pitches;
    for (std::size_t start = 0; start + kWindow <= samples.size(); start += kWindow) {
        const std::vector<std::int16_t> window(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                               samples.begin() + static_cast<std::ptrdiff_t>(start + kWindow));
        if (!HasSound(window)) {
            pitches.push_back(std::nullopt);
            continue;
        }
        int crossings = 0;
        for (int i = 1; i < kWindow; ++i)
            if ((window[i - 1] < 0) != (window[i] < 0))
                ++crossings;
        pitches.push_back(crossings / 2.0 * 20.0);
    }
    return pitches;
}

// Seconds of windows whose pitch is within 10% of the given one.
double SecondsAt(const std::vector<std::optional<double>>& pitches, double pitch)
{
    int windows = 0;
    for (const auto& p : pitches)
        if (p && *p > pitch * 0.9 && *p < pitch * 1.1)
            ++windows;
    return windows / 20.0;
}

// Index of the first (or last) window at the given pitch; -1 when none.
int WindowAt(const std::vector<std::optional<double>>& pitches, double pitch, bool last)
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(pitches.size()); ++i) {
        const auto& p = pitches[static_cast<std::size_t>(i)];
        if (p && *p > pitch * 0.9 && *p < pitch * 1.1) {
            found = i;
            if (!last)
                break;
        }
    }
    return found;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Threads of this process whose name starts with `prefix` (SDL names its audio
// thread "SDLAudioP1" and the like).
int ThreadsNamed(const std::string& prefix)
{
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (dirent* entry = readdir(tasks)) {
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind(prefix, 0) == 0)
            ++count;
    }
    closedir(tasks);
    return count;
}

std::string Mode(const std::string& alias)
{
    std::string answer;
    SendString("status " + alias + " mode", &answer);
    return answer;
}

class DiskAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new testsupport::ScratchFolder("mci-audio-test");
        ASSERT_TRUE(testsupport::MakeToneMp3(folder_->Path() / "half-second-440.mp3", 0.5, 440));
        ASSERT_TRUE(testsupport::MakeToneMp3(folder_->Path() / "long-330.mp3", 6.0, 330));
        ASSERT_TRUE(testsupport::MakeToneMp3(folder_->Path() / "short-1000.mp3", 0.4, 1000));
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    // The driver is chosen when SDL audio starts, so the output is shut down first
    // (an earlier test may have started it on the dummy driver).
    void SetUp() override
    {
        UseRecordingDevice(false);
        Shutdown();
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
            previousDriver_ = driver;
        pcm_ = folder_->File(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", pcm_.c_str(), 1);
    }
    void TearDown() override
    {
        Shutdown();
        SdlMusicOutput::Instance().SetQuietCloseForTest(std::chrono::milliseconds(0));
        if (previousDriver_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    static std::string Song(const std::string& name) { return folder_->File(name); }

    std::string pcm_;
    std::string previousDriver_;
    static testsupport::ScratchFolder* folder_;
};

testsupport::ScratchFolder* DiskAudio::folder_ = nullptr;

}  // namespace

TEST_F(DiskAudio, PlayedSongComesOutAsSoundOfItsLengthAndPitch)
{
    ASSERT_EQ(SendString("open mpegvideo!" + Song("half-second-440.mp3") + " alias Mp3"), kOk);
    ASSERT_EQ(SendString("play Mp3"), kOk);
    ASSERT_TRUE(WaitUntil([] { return Mode("Mp3") == "stopped"; }, std::chrono::seconds(5)));
    Shutdown();  // closes the driver's file, so everything played is in it

    const auto pitches = WindowPitches(ReadLeftChannel(pcm_));
    EXPECT_NEAR(SecondsAt(pitches, 440), 0.5, 0.1);
    int soundWindows = 0;
    for (const auto& p : pitches)
        soundWindows += p ? 1 : 0;
    EXPECT_LE(soundWindows / 20.0, 0.65) << "nothing but the song may sound";
}

TEST_F(DiskAudio, ThePlayOfAnotherSongStopsTheOneThatPlays)
{
    ASSERT_EQ(SendString("open mpegvideo!" + Song("long-330.mp3") + " alias Mp3"), kOk);
    ASSERT_EQ(SendString("play Mp3"), kOk);
    // Let it be heard for a while, so its part of the output can be measured.
    ASSERT_TRUE(WaitUntil([this] { return SoundSeconds(ReadLeftChannel(pcm_)) > 0.3; }, std::chrono::seconds(5)));

    EXPECT_EQ(SendString("stop Mp3"), kOk);
    EXPECT_EQ(SendString("close Mp3"), kOk);
    EXPECT_EQ(SendString("open mpegvideo!" + Song("short-1000.mp3") + " alias Mp3"), kOk);
    EXPECT_EQ(SendString("play Mp3"), kOk);
    ASSERT_TRUE(WaitUntil([] { return Mode("Mp3") == "stopped"; }, std::chrono::seconds(5)));
    Shutdown();

    const auto pitches = WindowPitches(ReadLeftChannel(pcm_));
    const double firstSong = SecondsAt(pitches, 330);
    EXPECT_GT(firstSong, 0.2);
    // Long enough that a test thread held up by a loaded machine still stops it early.
    EXPECT_LT(firstSong, 4.0) << "the 6-second song must have been cut off";
    EXPECT_NEAR(SecondsAt(pitches, 1000), 0.4, 0.1);
    EXPECT_LT(WindowAt(pitches, 330, true), WindowAt(pitches, 1000, false)) << "the songs must not overlap";
}

TEST_F(DiskAudio, SoundLeavesTheTerminationSignalsToTheProgram)
{
    ASSERT_EQ(SendString("open mpegvideo!" + Song("short-1000.mp3") + " alias Mp3"), kOk);
    ASSERT_EQ(SendString("play Mp3"), kOk);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        ASSERT_EQ(sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(signal) << ": SDL must not take it";
    }
}

// The audio device is closed when the output has been quiet for a while (no audio
// thread wakes any more) and opened again by the next play, which sounds as before.
TEST_F(DiskAudio, QuietOutputClosesTheDeviceAndTheNextPlayOpensItAgain)
{
    SdlMusicOutput& output = SdlMusicOutput::Instance();
    output.SetQuietCloseForTest(std::chrono::milliseconds(300));

    // A song longer than the quiet time keeps the device open while it plays.
    ASSERT_EQ(SendString("open mpegvideo!" + Song("long-330.mp3") + " alias Mp3"), kOk);
    ASSERT_EQ(SendString("play Mp3"), kOk);
    ASSERT_TRUE(WaitUntil([this] { return SoundSeconds(ReadLeftChannel(pcm_)) > 1.0; }, std::chrono::seconds(5)));
    EXPECT_TRUE(output.IsOpen());
    EXPECT_EQ(Mode("Mp3"), "playing");
    EXPECT_EQ(ThreadsNamed("SDLAudio"), 1);

    // A stop starts the quiet time; the device goes, and SDL's audio thread with it.
    EXPECT_EQ(SendString("stop Mp3"), kOk);
    ASSERT_TRUE(WaitUntil([&] { return !output.IsOpen(); }, std::chrono::seconds(5)));
    EXPECT_EQ(ThreadsNamed("SDLAudio"), 0);
    EXPECT_EQ(Mode("Mp3"), "stopped");

    // The alias is still open: play starts its song again from the beginning.
    EXPECT_EQ(SendString("play Mp3"), kOk);
    EXPECT_TRUE(output.IsOpen());
    EXPECT_EQ(Mode("Mp3"), "playing");
    EXPECT_EQ(SendString("stop Mp3"), kOk);
    EXPECT_EQ(SendString("close Mp3"), kOk);

    // A song that ends by itself closes the device too; a page's next Play reopens it.
    ASSERT_EQ(SendString("open mpegvideo!" + Song("short-1000.mp3") + " alias Mp3"), kOk);
    ASSERT_EQ(SendString("play Mp3"), kOk);
    ASSERT_TRUE(WaitUntil([&] { return !output.IsOpen(); }, std::chrono::seconds(5)));
    EXPECT_EQ(SendString("stop Mp3"), kOk);
    EXPECT_EQ(SendString("close Mp3"), kOk);
    EXPECT_EQ(SendString("open mpegvideo!" + Song("half-second-440.mp3") + " alias Mp3"), kOk);
    EXPECT_EQ(SendString("play Mp3"), kOk);
    ASSERT_TRUE(WaitUntil([] { return Mode("Mp3") == "stopped"; }, std::chrono::seconds(5)));
    Shutdown();  // closes the driver's file (the device's last opening wrote it anew)

    const auto pitches = WindowPitches(ReadLeftChannel(pcm_));
    EXPECT_NEAR(SecondsAt(pitches, 440), 0.5, 0.1) << "the reopened device plays the whole song";
}

// With no thread to be had for the sound, a song cannot be opened and the caller hears
// so at once (the device is unavailable), with one line on standard error; once threads
// can be started again the next song plays.
TEST_F(DiskAudio, NoSoundThreadIsAnUnavailableDeviceNotAHang)
{
    ::testing::internal::CaptureStderr();
    platform::RefuseThreadsForTest(true);
    const unsigned refused = SendString("open mpegvideo!" + Song("half-second-440.mp3") + " alias Mp3");
    platform::RefuseThreadsForTest(false);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused, kErrDeviceUnavailable);
    EXPECT_NE(errors.find(": cannot start the sound thread: Resource temporarily unavailable\n"), std::string::npos)
        << errors;

    ASSERT_EQ(SendString("open mpegvideo!" + Song("half-second-440.mp3") + " alias Mp3"), kOk);
    ASSERT_EQ(SendString("play Mp3"), kOk);
    EXPECT_TRUE(WaitUntil([] { return Mode("Mp3") == "stopped"; }, std::chrono::seconds(5)));
}
