#include "platform/os/SdlMusicOutput.h"

#include "platform/os/Mci.h"

#include <SDL.h>

#include <cstdlib>

namespace platform::mci {

namespace {

// 44.1 kHz stereo, 1024-frame buffers: the first sound comes about 23 ms after play,
// short enough to feel immediate on a button press.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

void ShutdownAtExit() { Shutdown(); }

}  // namespace

SdlMusicOutput& SdlMusicOutput::Instance()
{
    static SdlMusicOutput output;
    return output;
}

bool SdlMusicOutput::EnsureOpen()
{
    std::lock_guard lock(mutex_);
    if (open_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0
        || Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    // SDL's audio thread must be stopped before the process tears down its statics;
    // registered after the session and this object exist, so it runs before they go.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(ShutdownAtExit); });
    return true;
}

bool SdlMusicOutput::IsOpen() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

Mix_Music* SdlMusicOutput::Load(const std::string& file)
{
    std::lock_guard lock(mutex_);
    return open_ ? Mix_LoadMUS(file.c_str()) : nullptr;
}

bool SdlMusicOutput::Play(Mix_Music* music)
{
    std::lock_guard lock(mutex_);
    if (!open_ || Mix_PlayMusic(music, 0) != 0)
        return false;
    current_ = music;
    return true;
}

void SdlMusicOutput::Halt(Mix_Music* music)
{
    std::lock_guard lock(mutex_);
    if (open_ && current_ == music) {
        Mix_HaltMusic();
        current_ = nullptr;
    }
}

void SdlMusicOutput::Free(Mix_Music* music)
{
    std::lock_guard lock(mutex_);
    if (current_ == music)
        current_ = nullptr;
    Mix_FreeMusic(music);
}

bool SdlMusicOutput::IsPlaying(const Mix_Music* music) const
{
    std::lock_guard lock(mutex_);
    return open_ && music != nullptr && current_ == music && Mix_PlayingMusic() != 0;
}

bool SdlMusicOutput::IsAnyPlaying() const
{
    std::lock_guard lock(mutex_);
    return open_ && Mix_PlayingMusic() != 0;
}

void SdlMusicOutput::Shutdown()
{
    std::lock_guard lock(mutex_);
    if (!open_)
        return;
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    current_ = nullptr;
    open_ = false;
}

}  // namespace platform::mci
