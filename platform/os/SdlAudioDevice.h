#pragma once
// The "mpegvideo" device: plays one sound file (MP3 and the other formats SDL2_mixer
// reads) on the process's sound output.

#include "platform/os/MciDevice.h"
#include "platform/os/SdlMusicOutput.h"

namespace platform::mci {

class SdlAudioDevice : public MciDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    unsigned Open(const std::string& file) override;
    unsigned Play() override;
    unsigned Stop() override;
    void Close() override;
    bool IsPlaying() const override;

private:
    SdlMusicOutput::Song song_ = 0;
};

}  // namespace platform::mci
