// Costs of song playback as a page sees them: parsing a command, one Play (stop,
// close, open, play) on the recording device and on the real device (SDL's dummy
// driver), and the delay from "play" to the first sound the output writes (SDL's disk
// driver, which writes in real time what it would play).

#include "platform/os/Mci.h"
#include "platform/os/MciCommand.h"
#include "platform/viewerkit/FeViewer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

bool FileHasSound(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    char bytes[4096];
    while (in.read(bytes, sizeof bytes) || in.gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount()) / 2 * 2;
        for (std::size_t i = 0; i < count; i += 2) {
            const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i])
                                                          | (static_cast<unsigned char>(bytes[i + 1]) << 8));
            if (sample > 300 || sample < -300)
                return true;
        }
    }
    return false;
}

// From "play" to the first sound in the output's file, with the output running. The
// disk driver writes through a stdio buffer of about one mixer buffer, so this is an
// upper bound of what a listener would wait.
void BM_PlayToFirstSoundDiskDriver(benchmark::State& state)
{
    if (!Songs().Ok()) {
        state.SkipWithError("sox or lame missing");
        return;
    }
    mci::UseRecordingDevice(false);
    const std::string pcm = Songs().File("out.raw");
    const std::string open = "open mpegvideo!" + Songs().File("a.mp3") + " alias Mp3";
    for (auto _ : state) {
        UseDriver("disk");
        setenv("SDL_DISKAUDIOFILE", pcm.c_str(), 1);
        mci::SendString(open);  // starts the output
        const auto start = std::chrono::steady_clock::now();
        mci::SendString("play Mp3");
        const auto deadline = start + std::chrono::seconds(2);
        while (!FileHasSound(pcm) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    mci::Shutdown();
    mci::ClearSentCommands();
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
BENCHMARK(BM_PlayToFirstSoundDiskDriver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
