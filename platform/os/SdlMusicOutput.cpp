#include "platform/os/SdlMusicOutput.h"

#include "platform/os/Mci.h"
#include "platform/os/SdlLibrary.h"
#include "platform/os/ThreadStart.h"

#include <pthread.h>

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

// ---- the sound thread and its tasks -------------------------------------------------

bool SdlMusicOutput::EnsureThread() const
{
    // queueMutex_ held by the caller.
    return thread_.joinable() ||
           StartThreadOrSay(thread_, "the sound thread",
                            [this] { const_cast<SdlMusicOutput*>(this)->SoundThreadLoop(); });
}

void SdlMusicOutput::Run(const std::function<void()>& task) const
{
    std::unique_lock lock(queueMutex_);
    // No sound thread, no sound: the task does not run, and the caller finds no
    // output (the thread is tried again at the next task).
    if (!EnsureThread())
        return;
    bool done = false;
    tasks_.push_back([&] {
        task();
        std::lock_guard doneLock(queueMutex_);
        done = true;
        queueChanged_.notify_all();
    });
    queueChanged_.notify_all();
    queueChanged_.wait(lock, [&] { return done; });
}

bool SdlMusicOutput::RunIfStarted(const std::function<void()>& task) const
{
    {
        std::lock_guard lock(queueMutex_);
        if (!thread_.joinable())
            return false;  // nothing started, nothing to ask or to end
    }
    Run(task);
    return true;
}

void SdlMusicOutput::Post(std::function<void()> task) const
{
    std::lock_guard lock(queueMutex_);
    if (!EnsureThread())
        return;
    tasks_.push_back(std::move(task));
    queueChanged_.notify_all();
}

void SdlMusicOutput::SoundThreadLoop()
{
    pthread_setname_np(pthread_self(), "sound");
    std::unique_lock lock(queueMutex_);
    Clock::time_point nextLook = Clock::now() + kQuietCheck;
    for (;;) {
        auto ready = [this] { return !tasks_.empty() || stopThread_; };
        // With the device open, look now and then whether it has become quiet (also
        // between tasks, however many come); with it closed, sleep until a task comes.
        if (watchQuiet_) {
            queueChanged_.wait_until(lock, nextLook, ready);
            if (Clock::now() >= nextLook) {
                nextLook = Clock::now() + kQuietCheck;
                lock.unlock();
                CloseWhenQuiet();
                lock.lock();
                continue;
            }
        } else {
            queueChanged_.wait(lock, ready);
            nextLook = Clock::now() + kQuietCheck;
        }
        if (!tasks_.empty()) {
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        } else if (stopThread_) {
            break;
        }
    }
    lock.unlock();
    if (const SdlLibrary* sdl = Sdl())
        sdl->TLSCleanup();  // SDL frees per-thread data only for threads it started itself
}

void SdlMusicOutput::StopSoundThread()
{
    std::unique_lock lock(queueMutex_);
    if (!thread_.joinable())
        return;
    stopThread_ = true;
    queueChanged_.notify_all();
    std::thread thread = std::move(thread_);
    lock.unlock();
    thread.join();
    lock.lock();
    stopThread_ = false;
}

// ---- on the sound thread ------------------------------------------------------------

bool SdlMusicOutput::StartSdl()
{
    if (sdlStarted_)
        return true;
    if (sdlFailed_)
        return false;  // tried once; the library or the driver will not come
    const SdlLibrary* sdl = Sdl();
    if (!sdl) {
        sdlFailed_ = true;
        return false;
    }
    // SDL would otherwise take SIGINT and SIGTERM for itself, as quit events that
    // nobody reads: the program would no longer end when asked to.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if ((sdl->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        sdl->Quit();
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdlStarted_ = true;
    // The sound thread must be ended before the process tears down its statics;
    // registered after the session and this object exist, so it runs before they go.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(ShutdownAtExit); });
    return true;
}

bool SdlMusicOutput::OpenDevice()
{
    if (deviceOpen_)
        return true;
    if (!StartSdl())
        return false;
    if (Sdl()->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0)
        return false;
    deviceOpen_ = true;
    quietSince_ = {};
    std::lock_guard lock(queueMutex_);
    watchQuiet_ = true;
    return true;
}

void SdlMusicOutput::CloseDevice()
{
    if (!deviceOpen_)
        return;
    // The mixer's songs are decoders bound to the open device: they go with it.
    for (auto& [id, song] : songs_) {
        if (song.music)
            Sdl()->FreeMusic(song.music);
        song.music = nullptr;
    }
    current_ = 0;
    Sdl()->CloseAudio();
    deviceOpen_ = false;
    std::lock_guard lock(queueMutex_);
    watchQuiet_ = false;
}

void SdlMusicOutput::CloseWhenQuiet()
{
    if (!deviceOpen_)
        return;
    const Clock::time_point now = Clock::now();
    if (Sdl()->PlayingMusic() != 0) {
        quietSince_ = {};
        return;
    }
    if (quietSince_ == Clock::time_point{})
        quietSince_ = now;
    else if (now - quietSince_ >= quietClose_)
        CloseDevice();
}

Mix_Music* SdlMusicOutput::Loaded(Song song)
{
    auto it = songs_.find(song);
    if (it == songs_.end())
        return nullptr;
    if (!it->second.music)
        it->second.music = Sdl()->LoadMUS(it->second.file.c_str());
    return it->second.music;
}

// ---- what callers ask ---------------------------------------------------------------

void SdlMusicOutput::Prepare()
{
    Post([this] { StartSdl(); });
}

SdlMusicOutput::LoadResult SdlMusicOutput::Load(const std::string& file, Song* song)
{
    LoadResult result = LoadResult::NoOutput;
    Run([&] {
        if (!OpenDevice())
            return;
        Mix_Music* music = Sdl()->LoadMUS(file.c_str());
        if (!music) {
            result = LoadResult::Unplayable;
            return;
        }
        *song = nextSong_++;
        songs_[*song] = {file, music};
        result = LoadResult::Loaded;
    });
    return result;
}

bool SdlMusicOutput::Play(Song song)
{
    bool played = false;
    Run([&] {
        if (!songs_.count(song) || !OpenDevice())
            return;
        Mix_Music* music = Loaded(song);
        played = music && Sdl()->PlayMusic(music, 0) == 0;
        if (played) {
            current_ = song;
            quietSince_ = {};
        }
    });
    return played;
}

void SdlMusicOutput::Halt(Song song)
{
    RunIfStarted([&] {
        if (deviceOpen_ && current_ == song) {
            Sdl()->HaltMusic();
            current_ = 0;
            quietSince_ = Clock::now();
        }
    });
}

void SdlMusicOutput::Free(Song song)
{
    RunIfStarted([&] {
        auto it = songs_.find(song);
        if (it == songs_.end())
            return;
        if (current_ == song) {
            current_ = 0;
            quietSince_ = Clock::now();
        }
        if (it->second.music)
            Sdl()->FreeMusic(it->second.music);  // halts it first when it plays
        songs_.erase(it);
    });
}

bool SdlMusicOutput::IsPlaying(Song song) const
{
    bool playing = false;
    RunIfStarted([&] { playing = deviceOpen_ && song != 0 && current_ == song && Sdl()->PlayingMusic() != 0; });
    return playing;
}

bool SdlMusicOutput::IsAnyPlaying() const
{
    bool playing = false;
    RunIfStarted([&] { playing = deviceOpen_ && Sdl()->PlayingMusic() != 0; });
    return playing;
}

bool SdlMusicOutput::IsOpen() const
{
    bool open = false;
    RunIfStarted([&] { open = deviceOpen_; });
    return open;
}

void SdlMusicOutput::SetQuietCloseForTest(std::chrono::milliseconds after)
{
    Run([&] { quietClose_ = after.count() > 0 ? after : kQuietClose; });
}

void SdlMusicOutput::Shutdown()
{
    const bool started = RunIfStarted([this] {
        CloseDevice();
        songs_.clear();
        if (sdlStarted_) {
            Sdl()->Quit();
            Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
        }
        sdlStarted_ = false;
        sdlFailed_ = false;
    });
    if (started)
        StopSoundThread();
}

}  // namespace platform::mci
