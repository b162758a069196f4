#pragma once
// The process's one sound output: SDL's audio device with SDL2_mixer's music stream
// on it. One music stream means one song at a time: playing a song replaces whatever
// played.
//
// Every SDL and mixer call runs on the output's own sound thread, never on the
// caller's. Callers are page threads with small stacks, and starting SDL audio loads
// driver libraries and decodes file headers: on a 25,000-byte stack that overflows
// (measured with the default driver). One thread also keeps SDL's per-thread error
// buffers to one, freed when that thread ends. All the output's state belongs to
// that thread; callers hand it tasks and wait for them.
//
// Three stages, each started only when wanted:
// - SDL audio and the mixer's decoders: at the first song, or earlier in the
//   background when the program asks (Prepare), since loading them takes tens of
//   milliseconds that a child would otherwise wait for at the first page.
// - The audio device: opened by a song's load or play, and closed again when no song
//   has played for a few seconds. An open device wakes SDL's audio thread about 43
//   times a second even in silence; a closed one costs nothing. Songs loaded while it
//   was open are dropped with it and loaded again from their files when played.
// - Shutdown closes everything and ends the sound thread.
// No callback of ours runs on SDL's audio thread, so no lock of ours is ever wanted
// by SDL.

#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace platform::mci {

class SdlMusicOutput {
public:
    static SdlMusicOutput& Instance();

    // A loaded song; 0 is none.
    using Song = int;
    enum class LoadResult { Loaded, Unplayable, NoOutput };

    // Loads SDL audio and the mixer in the background and returns at once; the
    // device stays closed. Later calls wait for it when it is still under way.
    void Prepare();

    // Loads a song, opening the device when needed. NoOutput when no audio device can
    // be opened (no sound library, no sound card, driver missing).
    LoadResult Load(const std::string& file, Song* song);
    // Plays the song once from its beginning, replacing whatever played; opens the
    // device again (and reloads the song) when it was closed for quiet.
    bool Play(Song song);
    // Ends the song if it is the one that plays.
    void Halt(Song song);
    // Forgets the song; it falls silent first when it plays.
    void Free(Song song);
    bool IsPlaying(Song song) const;
    bool IsAnyPlaying() const;
    // Whether the audio device is open now.
    bool IsOpen() const;

    // How long the device stays open after the last song has ended or been stopped.
    static constexpr std::chrono::milliseconds kQuietClose{5000};
    // Tests shorten it; zero or less puts back kQuietClose.
    void SetQuietCloseForTest(std::chrono::milliseconds after);

    // Closes the device, the mixer and SDL audio and ends the sound thread. Songs
    // still loaded are forgotten.
    void Shutdown();

    SdlMusicOutput(const SdlMusicOutput&) = delete;
    SdlMusicOutput& operator=(const SdlMusicOutput&) = delete;

private:
    SdlMusicOutput() = default;
    ~SdlMusicOutput();

    using Clock = std::chrono::steady_clock;

    // Runs the task on the sound thread (started when needed) after the tasks handed
    // over before it; Run waits for it, Post does not. When the sound thread cannot
    // be started the task does not run at all.
    void Run(const std::function<void()>& task) const;
    // Runs it only when the sound thread runs (false: it does not, nothing ran).
    bool RunIfStarted(const std::function<void()>& task) const;
    void Post(std::function<void()> task) const;
    // False when the sound thread neither runs nor can be started.
    bool EnsureThread() const;
    void SoundThreadLoop();
    void StopSoundThread();

    // On the sound thread only.
    bool StartSdl();
    bool OpenDevice();
    void CloseDevice();
    void CloseWhenQuiet();
    Mix_Music* Loaded(Song song);

    // The task queue; the thread is started on the first task.
    mutable std::mutex queueMutex_;
    mutable std::condition_variable queueChanged_;
    mutable std::deque<std::function<void()>> tasks_;
    mutable std::thread thread_;
    bool stopThread_ = false;

    // The sound thread's own state.
    struct LoadedSong {
        std::string file;
        Mix_Music* music = nullptr;  // nullptr while the device is closed
    };
    bool sdlStarted_ = false;
    bool sdlFailed_ = false;
    bool deviceOpen_ = false;
    std::map<Song, LoadedSong> songs_;
    Song nextSong_ = 1;
    Song current_ = 0;           // the song last played (it may have ended)
    Clock::time_point quietSince_{};  // when the output was first seen silent; {}: not yet
    std::chrono::milliseconds quietClose_ = kQuietClose;
    // While the device is open the sound thread looks this often whether it is quiet.
    static constexpr std::chrono::milliseconds kQuietCheck{250};
    // Read by the sound thread's wait, written by tasks on it.
    bool watchQuiet_ = false;
};

}  // namespace platform::mci
