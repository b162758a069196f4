#pragma once
// The process's one sound output: SDL's audio device with SDL2_mixer's music stream
// on it. One music stream means one song at a time: playing a song replaces whatever
// played.
//
// Every SDL and mixer call runs on the output's own sound thread, never on the
// caller's. Callers are page threads with small stacks, and starting SDL audio loads
// driver libraries and decodes file headers: on a 25,000-byte stack that overflows
// (measured with the default driver). One thread also keeps SDL's per-thread error
// buffers to one, freed when that thread ends.
//
// The output (and its thread) is started on the first song, not at program start:
// starting SDL audio takes tens of milliseconds and a program that never plays should
// not pay for it. It is stopped only by Shutdown. No callback of ours runs on SDL's
// audio thread, so no lock of ours is ever wanted by SDL.

#include <SDL_mixer.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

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

    // Closes the mixer and SDL audio and ends the sound thread. Songs still loaded
    // must have been freed.
    void Shutdown();

    SdlMusicOutput(const SdlMusicOutput&) = delete;
    SdlMusicOutput& operator=(const SdlMusicOutput&) = delete;

private:
    SdlMusicOutput() = default;
    ~SdlMusicOutput();

    // Runs the task on the sound thread and waits for it. The caller holds callMutex_.
    void RunOnSoundThread(const std::function<void()>& task) const;
    void SoundThreadLoop();
    void StopSoundThread();

    // One call at a time; guards thread_, open_ and current_ between calls.
    mutable std::mutex callMutex_;

    // Hand-off of one task to the sound thread.
    mutable std::mutex handoffMutex_;
    mutable std::condition_variable handoff_;
    mutable const std::function<void()>* task_ = nullptr;
    mutable bool taskDone_ = false;
    bool stopThread_ = false;
    std::thread thread_;

    // Touched by tasks on the sound thread; read by callers under callMutex_ after
    // the hand-off, which orders the two.
    bool open_ = false;
    const Mix_Music* current_ = nullptr;  // the song last played (it may have ended)
};

}  // namespace platform::mci
