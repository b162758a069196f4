// Costs of song playback as a page sees them: parsing a command, one Play (stop,
// close, open, play) on the recording device and on the real device (SDL's dummy
// driver), and the delay from a Play to the first sound the output writes (SDL's disk
// driver, which writes in real time what it would play), with the audio device open
// and with it closed for quiet. Goal for the last two: at most 30 ms median.

#include "platform/os/Mci.h"
#include "platform/os/MciCommand.h"
#include "platform/os/SdlMusicOutput.h"
#include "platform/viewerkit/FeViewer.h"

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mci = platform::mci;

namespace {

// Songs made once per run with sox and lame, in a folder removed at exit.
class BenchSongs {
public:
    BenchSongs()
    {
        folder_ = std::filesystem::temp_directory_path() / ("media-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        for (const char* name : {"a.mp3", "b.mp3"}) {
            const std::string command = "sox -q -n -r 44100 -c 2 -b 16 -e signed -t raw - synth 2 sine 440 vol 0.5 "
                                        "2>/dev/null | lame --quiet -r -s 44.1 --bitwidth 16 --signed "
                                        "--little-endian - '"
                                        + File(name) + "' 2>/dev/null";
            ok_ = ok_ && std::system(command.c_str()) == 0;
        }
    }
    ~BenchSongs()
    {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    bool Ok() const { return ok_; }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
    bool ok_ = true;
};

BenchSongs& Songs()
{
    static BenchSongs songs;
    return songs;
}

void UseDriver(const char* driver)
{
    mci::Shutdown();
    setenv("SDL_AUDIODRIVER", driver, 1);
}

void BM_ParseOpenCommand(benchmark::State& state)
{
    mci::MciCommand command;
    for (auto _ : state)
        benchmark::DoNotOptimize(mci::ParseMciCommand("open mpegvideo!Ardw1.mp3 alias Mp3", &command));
}
BENCHMARK(BM_ParseOpenCommand);

void BM_PlayOnRecordingDevice(benchmark::State& state)
{
    mci::UseRecordingDevice(true);
    platform::FeViewer viewer;
    for (auto _ : state) {
        viewer.MEDIAAPI("", 2);
        benchmark::DoNotOptimize(viewer.MEDIAAPI("Ardw1.mp3", 1));
    }
    mci::UseRecordingDevice(false);
}
BENCHMARK(BM_PlayOnRecordingDevice);

// One Play as a page sends it, the output already running (the usual case after the
// first page). Alternates two files so each open loads a song afresh.
void BM_PlayOnDummyDriver(benchmark::State& state)
{
    if (!Songs().Ok()) {
        state.SkipWithError("sox or lame missing");
        return;
    }
    mci::UseRecordingDevice(false);
    UseDriver("dummy");
    const std::string opens[] = {"open mpegvideo!" + Songs().File("a.mp3") + " alias Mp3",
                                 "open mpegvideo!" + Songs().File("b.mp3") + " alias Mp3"};
    mci::SendString(opens[0]);  // starts the output outside the measurement
    std::size_t turn = 0;
    for (auto _ : state) {
        mci::SendString("stop Mp3");
        mci::SendString("close Mp3");
        mci::SendString(opens[++turn % 2]);
        if (mci::SendString("play Mp3") != mci::kOk)
            state.SkipWithError("play failed");
    }
    mci::ClearSentCommands();
    mci::Shutdown();
}
BENCHMARK(BM_PlayOnDummyDriver)->Unit(benchmark::kMicrosecond);

// The first Play of a program: starts the sound output as well.
void BM_FirstPlayOnDummyDriver(benchmark::State& state)
{
    if (!Songs().Ok()) {
        state.SkipWithError("sox or lame missing");
        return;
    }
    mci::UseRecordingDevice(false);
    UseDriver("dummy");
    const std::string open = "open mpegvideo!" + Songs().File("a.mp3") + " alias Mp3";
    for (auto _ : state) {
        mci::SendString(open);
        mci::SendString("play Mp3");
        state.PauseTiming();
        mci::Shutdown();
        state.ResumeTiming();
    }
    mci::ClearSentCommands();
}
BENCHMARK(BM_FirstPlayOnDummyDriver)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first sound the mixer hands to the device, taken from the mixer's post-mix
// hook on SDL's audio thread: 0 until a Play's sound has come out. (The disk driver's
// file would show it too, but stdio holds every other buffer back for one period.)
std::atomic<std::int64_t> g_firstSoundAt{0};

void WatchForSound(void*, Uint8* stream, int length)
{
    if (g_firstSoundAt.load() != 0)
        return;
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        if (samples[i] > 300 || samples[i] < -300) {
            g_firstSoundAt = std::chrono::steady_clock::now().time_since_epoch().count();
            return;
        }
    }
}

// The mixer's post-mix hook, from the library the output has loaded.
bool HookPostMix()
{
    void* mixer = dlopen(QUILLERY_SDL_MIXER_SONAME, RTLD_NOW | RTLD_NOLOAD);
    auto setPostMix = mixer ? reinterpret_cast<decltype(&Mix_SetPostMix)>(dlsym(mixer, "Mix_SetPostMix")) : nullptr;
    if (!setPostMix)
        return false;
    setPostMix(WatchForSound, nullptr);
    return true;
}

// A page's Play (stop, close, open, play) to the first sound the mixer hands to the
// device, on SDL's disk driver (which takes the sound in real time, as a device does).
// The output has played before; the device is either still open (the song ended a
// moment ago) or closed for quiet (the song ended some seconds ago).
void BM_PlayToFirstSound(benchmark::State& state, bool deviceClosed)
{
    if (!Songs().Ok()) {
        state.SkipWithError("sox or lame missing");
        return;
    }
    mci::UseRecordingDevice(false);
    auto& output = platform::mci::SdlMusicOutput::Instance();
    const std::string pcm = Songs().File("out.raw");
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", pcm.c_str(), 1);
    output.SetQuietCloseForTest(deviceClosed ? std::chrono::milliseconds(1) : std::chrono::hours(1));
    const std::string opens[] = {"open mpegvideo!" + Songs().File("a.mp3") + " alias Mp3",
                                 "open mpegvideo!" + Songs().File("b.mp3") + " alias Mp3"};
    mci::SendString(opens[0]);  // SDL audio started outside the measurement
    if (!HookPostMix()) {
        state.SkipWithError("no post-mix hook in the mixer");
        return;
    }
    std::minstd_rand random(7);
    std::size_t turn = 0;
    for (auto _ : state) {
        mci::SendString("stop Mp3");
        if (deviceClosed) {
            while (output.IsOpen())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A Play comes at any moment of the device's period.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 23220));
        g_firstSoundAt = 0;
        const auto start = std::chrono::steady_clock::now();
        mci::SendString("stop Mp3");
        mci::SendString("close Mp3");
        mci::SendString(opens[++turn % 2]);
        mci::SendString("play Mp3");
        const auto deadline = start + std::chrono::seconds(2);
        while (g_firstSoundAt.load() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const std::chrono::steady_clock::time_point heard{std::chrono::steady_clock::duration(g_firstSoundAt.load())};
        if (g_firstSoundAt.load() == 0)
            state.SkipWithError("no sound within 2 s");
        state.SetIterationTime(std::chrono::duration<double>(heard - start).count());
    }
    mci::Shutdown();
    mci::ClearSentCommands();
    output.SetQuietCloseForTest(std::chrono::milliseconds(0));
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
// Each repetition plays three times; the median over 20 repetitions is the figure.
// Goal: at most 30 ms, both.
BENCHMARK_CAPTURE(BM_PlayToFirstSound, DeviceOpen, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(20)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PlayToFirstSound, DeviceClosed, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(20)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
