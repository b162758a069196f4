// Without the sound library the programs run on in silence, and say once why.
// The test runs itself again as a child process whose loader finds a broken copy of
// the library first (LD_LIBRARY_PATH), and plays twice there.

#include "platform/os/Mci.h"
#include "support/OsFixtures.h"
#include "support/Subprocess.h"
#include "support/ToneFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace platform::mci;

constexpr const char* kChildFlag = "QUILLERY_SOUND_LIBRARY_CHILD";

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// In the child: a page's Play twice, the results on standard output.
TEST(MissingSoundLibrary, ChildPlaysTwice)
{
    const char* song = std::getenv(kChildFlag);
    if (!song)
        GTEST_SKIP() << "runs as the child of SaidOnceAndSongsStaySilent";
    for (int play = 0; play < 2; ++play) {
        const unsigned stop = SendString("stop Mp3");
        const unsigned close = SendString("close Mp3");
        const unsigned open = SendString(std::string("open mpegvideo!") + song + " alias Mp3");
        const unsigned started = SendString("play Mp3");
        std::printf("results %u %u %u %u\n", stop, close, open, started);
    }
    std::fflush(stdout);
}

TEST(MissingSoundLibrary, SaidOnceAndSongsStaySilent)
{
    ostest::TempDir folder;
    const std::string song = folder / "Ardw1.mp3";
    ASSERT_TRUE(testsupport::MakeToneMp3(song, 0.2, 440));
    // A library file the loader finds but cannot load.
    ostest::WriteFile(folder / QUILLERY_SDL_MIXER_SONAME, "");
    ostest::TempDir output;

    testsupport::Subprocess::Options options;
    options.argv = {testsupport::ProgramFolder() + "/sound_library_test",
                    "--gtest_filter=MissingSoundLibrary.ChildPlaysTwice"};
    options.environment = {{kChildFlag, song}, {"LD_LIBRARY_PATH", folder.Path()}, {"SDL_AUDIODRIVER", "dummy"}};
    options.outputFolder = output.Path();
    testsupport::Subprocess child(options);
    ASSERT_TRUE(child.Started());
    const auto status = child.WaitForExit(std::chrono::seconds(60));
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << child.Output() << child.Errors();

    // Both Plays fare as with a missing song file: the open fails, so the play finds
    // no device ("stop" and "close" fail alike, as at any first Play).
    const std::string refusedOpen = std::to_string(kErrDeviceUnavailable);
    const std::string expected = "results " + std::to_string(kErrDeviceNotOpen) + " " +
                                 std::to_string(kErrDeviceNotOpen) + " " + refusedOpen + " " +
                                 std::to_string(kErrDeviceNotOpen) + "\n";
    EXPECT_EQ(Count(child.Output(), expected), 2u) << child.Output();

    const std::string errors = child.Errors();
    EXPECT_EQ(Count(errors, "no sound"), 1u) << "said once:\n" << errors;
    const std::string said = std::string("sound_library_test: no sound: ") + QUILLERY_SDL_MIXER_SONAME +
                             " cannot be loaded: " + folder.Path() + "/" + QUILLERY_SDL_MIXER_SONAME +
                             ": file too short\n";
    EXPECT_NE(errors.find(said), std::string::npos) << "the library's name and the loader's reason:\n" << errors;
}

}  // namespace
