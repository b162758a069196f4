#include "platform/os/SdlAudioDevice.h"

#include "platform/os/Mci.h"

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
    switch (SdlMusicOutput::Instance().Load(file, &song_)) {
    case SdlMusicOutput::LoadResult::Loaded:
        return kOk;
    case SdlMusicOutput::LoadResult::Unplayable:
        return kErrFileUnplayable;
    case SdlMusicOutput::LoadResult::NoOutput:
        break;
    }
    return kErrDeviceUnavailable;
}

unsigned SdlAudioDevice::Play()
{
    if (!song_)
        return kErrFileUnplayable;
    return SdlMusicOutput::Instance().Play(song_) ? kOk : kErrDeviceUnavailable;
}

unsigned SdlAudioDevice::Stop()
{
    if (song_)
        SdlMusicOutput::Instance().Halt(song_);
    return kOk;
}

void SdlAudioDevice::Close()
{
    if (!song_)
        return;
    SdlMusicOutput::Instance().Free(song_);
    song_ = 0;
}

bool SdlAudioDevice::IsPlaying() const
{
    return song_ != 0 && SdlMusicOutput::Instance().IsPlaying(song_);
}

}  // namespace platform::mci
