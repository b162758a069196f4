/*
 * Makes sound fixtures by piping sox's raw PCM into lame through the shell, and keeps scratch
 * folders that delete themselves when their object is destroyed.
 */
#include "ToneFile.h"

#include <cstdlib>
#include <random>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace testsupport {

bool MakeToneMp3(const std::filesystem::path& file, double seconds, int frequency)
{
    // Raw PCM through the pipe: a streamed WAV header would carry a wrong length.
    std::ostringstream command;
    command << "sox -q -n -r 44100 -c 2 -b 16 -e signed -t raw - synth " << seconds
            << " sine " << frequency << " vol 0.5 2>/dev/null"
            << " | lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian - '"
            << file.string() << "' 2>/dev/null";
    std::error_code error;
    // When file_size fails it returns the value -1, which is above zero, so the error must be
    // checked as well.
    return std::system(command.str().c_str()) == 0 && std::filesystem::file_size(file, error) > 0
           && !error;
}

ScratchFolder::ScratchFolder(const std::string& prefix)
{
    std::random_device random;
    std::ostringstream name;
    // The pid and a random number keep test programs that run at the same time from sharing a
    // folder.
    name << prefix << '-' << getpid() << '-' << random();
    path_ = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    // With the error_code overload, a failed removal does not throw from the destructor.
    std::filesystem::remove_all(path_, error);
}

}  // namespace testsupport
