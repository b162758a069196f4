#include "platform/os/SdlMusicOutput.h"

#include "platform/os/Mci.h"
#include "platform/os/SdlLibrary.h"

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

SdlMusicOutput::~SdlMusicOutput()
{
    // Normally the exit handler has shut the output down already; a thread still
    // running here would end the process in std::thread's destructor.
    StopSoundThread();
}

void SdlMusicOutput::RunOnSoundThread(const std::function<void()>& task) const
{
    std::unique_lock lock(handoffMutex_);
    task_ = &task;
    taskDone_ = false;
    handoff_.notify_all();
    handoff_.wait(lock, [this] { return taskDone_; });
}

void SdlMusicOutput::SoundThreadLoop()
{
    std::unique_lock lock(handoffMutex_);
    for (;;) {
        handoff_.wait(lock, [this] { return task_ != nullptr || stopThread_; });
        if (task_) {
            const std::function<void()>* task = task_;
            lock.unlock();
            (*task)();
            lock.lock();
            task_ = nullptr;
            taskDone_ = true;
            handoff_.notify_all();
        } else {
            break;
        }
    }
    lock.unlock();
    if (const SdlLibrary* sdl = Sdl())
        sdl->TLSCleanup();  // SDL frees per-thread data only for threads it started itself
}

void SdlMusicOutput::StopSoundThread()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(handoffMutex_);
        stopThread_ = true;
    }
    handoff_.notify_all();
    thread_.join();
    stopThread_ = false;
}

bool SdlMusicOutput::EnsureOpen()
{
    std::lock_guard lock(callMutex_);
    if (open_)
        return true;
    if (!thread_.joinable())
        thread_ = std::thread(&SdlMusicOutput::SoundThreadLoop, this);
    RunOnSoundThread([this] {
        const SdlLibrary* sdl = Sdl();
        if (!sdl)
            return;
        // SDL would otherwise take SIGINT and SIGTERM for itself, as quit events that
        // nobody reads: the program would no longer end when asked to.
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
            return;
        if ((sdl->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0
            || sdl->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
            sdl->Quit();
            sdl->QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        open_ = true;
    });
    if (!open_) {
        StopSoundThread();
        return false;
    }
    // The sound thread must be ended before the process tears down its statics;
    // registered after the session and this object exist, so it runs before they go.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(ShutdownAtExit); });
    return true;
}

bool SdlMusicOutput::IsOpen() const
{
    std::lock_guard lock(callMutex_);
    return open_;
}

Mix_Music* SdlMusicOutput::Load(const std::string& file)
{
    std::lock_guard lock(callMutex_);
    Mix_Music* music = nullptr;
    if (open_)
        RunOnSoundThread([&] { music = Sdl()->LoadMUS(file.c_str()); });
    return music;
}

bool SdlMusicOutput::Play(Mix_Music* music)
{
    std::lock_guard lock(callMutex_);
    bool played = false;
    if (open_)
        RunOnSoundThread([&] {
            played = Sdl()->PlayMusic(music, 0) == 0;
            if (played)
                current_ = music;
        });
    return played;
}

void SdlMusicOutput::Halt(Mix_Music* music)
{
    std::lock_guard lock(callMutex_);
    if (open_ && current_ == music)
        RunOnSoundThread([this] {
            Sdl()->HaltMusic();
            current_ = nullptr;
        });
}

void SdlMusicOutput::Free(Mix_Music* music)
{
    std::lock_guard lock(callMutex_);
    if (!open_)
        return;  // Shutdown has closed the mixer, which no longer knows the song
    RunOnSoundThread([&] {
        if (current_ == music)
            current_ = nullptr;
        Sdl()->FreeMusic(music);
    });
}

bool SdlMusicOutput::IsPlaying(const Mix_Music* music) const
{
    std::lock_guard lock(callMutex_);
    bool playing = false;
    if (open_ && music != nullptr && current_ == music)
        RunOnSoundThread([&] { playing = Sdl()->PlayingMusic() != 0; });
    return playing;
}

bool SdlMusicOutput::IsAnyPlaying() const
{
    std::lock_guard lock(callMutex_);
    bool playing = false;
    if (open_)
        RunOnSoundThread([&] { playing = Sdl()->PlayingMusic() != 0; });
    return playing;
}

void SdlMusicOutput::Shutdown()
{
    std::lock_guard lock(callMutex_);
    if (open_)
        RunOnSoundThread([this] {
            Sdl()->HaltMusic();
            Sdl()->CloseAudio();
            Sdl()->Quit();
            Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
            current_ = nullptr;
            open_ = false;
        });
    StopSoundThread();
}

}  // namespace platform::mci
