#pragma once
// The process's one sound output: SDL's audio device with SDL2_mixer's music stream
// on it. Started on the first song, not at program start (starting SDL audio takes
// tens of milliseconds and a program that never plays should not pay for it), and
// stopped only by Shutdown. One music stream means one song at a time: playing a song
// replaces whatever played.
//
// No callback of ours runs on SDL's audio thread, so holding our locks while calling
// into the mixer cannot deadlock against it.

#include <SDL_mixer.h>

#include <mutex>
#include <string>

namespace platform::mci {

class SdlMusicOutput {
public:
    static SdlMusicOutput& Instance();

    // Starts SDL audio and the mixer when they are not running. False when no
    // audio device could be opened (no sound card, driver missing).
    bool EnsureOpen();
    bool IsOpen() const;

    // Loads a song (the output must be open). nullptr when the file is unplayable.
    Mix_Music* Load(const std::string& file);
    // Plays the song once from its beginning, replacing whatever played.
    bool Play(Mix_Music* music);
    // Ends the song if it is the one that plays.
    void Halt(Mix_Music* music);
    // Frees the song; it falls silent first when it plays.
    void Free(Mix_Music* music);
    bool IsPlaying(const Mix_Music* music) const;
    bool IsAnyPlaying() const;

    // Closes the mixer and SDL audio. Songs still loaded must have been freed.
    void Shutdown();

private:
    SdlMusicOutput() = default;

    mutable std::mutex mutex_;
    bool open_ = false;
    const Mix_Music* current_ = nullptr;  // the song last played (it may have ended)
};

}  // namespace platform::mci
