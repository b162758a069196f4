#include "platform/os/SdlAudioDevice.h"

#include "platform/os/Mci.h"
#include "platform/os/SdlMusicOutput.h"

#include <filesystem>
#include <system_error>

namespace platform::mci {

namespace {

// A file that is missing, empty, a folder or has an impossible name is refused before
// the sound output is started: a program whose songs are all missing never opens the
// audio device. Whether the bytes are sound is left to the decoder.
bool CanHoldSound(const std::string& file)
{
    std::error_code error;
    const std::filesystem::path path(file);
    if (!std::filesystem::is_regular_file(path, error) || error)
        return false;
    const auto size = std::filesystem::file_size(path, error);
    return !error && size > 0;
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

unsigned SdlAudioDevice::Open(const std::string& file)
{
    Close();
    if (!CanHoldSound(file))
        return kErrFileUnplayable;
    SdlMusicOutput& output = SdlMusicOutput::Instance();
    if (!output.EnsureOpen())
        return kErrDeviceUnavailable;
    music_ = output.Load(file);
    return music_ ? kOk : kErrFileUnplayable;
}

unsigned SdlAudioDevice::Play()
{
    if (!music_)
        return kErrFileUnplayable;
    return SdlMusicOutput::Instance().Play(music_) ? kOk : kErrDeviceUnavailable;
}

unsigned SdlAudioDevice::Stop()
{
    if (music_)
        SdlMusicOutput::Instance().Halt(music_);
    return kOk;
}

void SdlAudioDevice::Close()
{
    if (!music_)
        return;
    SdlMusicOutput::Instance().Free(music_);
    music_ = nullptr;
}

bool SdlAudioDevice::IsPlaying() const
{
    return SdlMusicOutput::Instance().IsPlaying(music_);
}

}  // namespace platform::mci
