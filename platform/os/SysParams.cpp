#include "platform/os/SysParams.h"

#include "platform/os/FileAccess.h"
#include "platform/os/IniFile.h"
#include "platform/os/ProcessMark.h"
#include "platform/os/SaveFailures.h"
#include "platform/os/SettingsFolder.h"
#include "platform/os/ThreadStart.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {
namespace {

constexpr const char* kSection = "Desktop";
constexpr const char* kDragKey = "DragFullWindows";
constexpr const char* kOwnerKey = "DragSwitchedOffBy";
constexpr std::size_t kMaxProfileSize = 1024 * 1024;

// A profile save handed to the writer thread.
struct Save {
    std::string path;
    std::string bytes;
    int flag = 1;
    std::uint64_t generation = 0;
    FileReplacement replacement;
};

std::mutex g_mutex;
std::condition_variable g_writerIdle;
// A change made without saving it; it hides the profile's value for this process.
std::optional<int> g_processValue;
// The profile in which this process switched dragging off, while it has not switched
// it on again; empty otherwise.
std::string g_leftOffIn;
// Every save asked for takes the next number, and a save is put in place only while
// it is the latest one asked for its file: an older one never lands over a newer one.
std::uint64_t g_generation = 0;
std::map<std::string, std::uint64_t> g_latestFor;
// The saves waiting for the writer, and the one it is flushing.
std::deque<Save> g_queue;
std::optional<Save> g_writing;
std::thread g_writer;
bool g_writerRunning = false;
std::function<void()> g_flushHookForTest;

// The profile's bytes as this process sees them: a save still under way counts as
// done. A missing profile reads as empty; Failed means something is there that we
// cannot read.
ReadStatus profileBytes(const std::string& path, std::string& bytes, std::string* failure = nullptr)
{
    const auto latest = g_latestFor.find(path);
    if (latest != g_latestFor.end()) {
        for (const Save& save : g_queue) {
            if (save.generation == latest->second) {
                bytes = save.bytes;
                return ReadStatus::Ok;
            }
        }
        if (g_writing && g_writing->generation == latest->second) {
            bytes = g_writing->bytes;
            return ReadStatus::Ok;
        }
    }
    const ReadStatus status = ReadWholeFile(path, bytes, kMaxProfileSize, failure);
    if (status == ReadStatus::Missing)
        bytes.clear();
    return status;
}

int flagIn(const IniFile& file)
{
    // Anything but a plain "0" (no key, a damaged value) counts as "on".
    const auto value = file.Value(kSection, kDragKey);
    return value && *value == "0" ? 0 : 1;
}

// The profile with the flag set. Switching dragging off from on marks this process
// as the one that did, so that a later start can undo it should we die first; any
// switch-on drops the mark.
std::string withFlag(IniFile file, int flag, bool markAsOurs)
{
    file.SetValue(kSection, kDragKey, flag ? "1" : "0");
    if (flag == 1)
        file.RemoveValue(kSection, kOwnerKey);
    else if (markAsOurs)
        file.SetValue(kSection, kOwnerKey, ThisProcessMark());
    return file.Serialize();
}

void writeQueuedSaves();

void finishSavesAtExit() { WaitForDragSettingSaves(); }

// Says once that the profile was not saved, and returns false.
bool notSaved(const std::string& path, const std::string& failure)
{
    SayNotSaved(path.empty() ? std::string("desktop.ini") : path,
                path.empty() ? std::string("no home folder is known to keep settings in") : failure);
    return false;
}

// Hands a save to the writer thread. False when the profile cannot be replaced; the
// checks that tell are made here, the flush is not. With no writer thread to be had,
// the save is written here and now.
bool saveInBackground(const std::string& path, std::string bytes, int flag)
{
    std::string failure;
    if (path.empty() || !MakeFolders(FolderOf(path), &failure))
        return notSaved(path, failure);
    Save save{path, std::move(bytes), flag, ++g_generation, {}};
    if (!save.replacement.Begin(path))
        return notSaved(path, save.replacement.Failure());
    g_latestFor[path] = save.generation;
    if (!g_writerRunning) {
        if (g_writer.joinable())
            g_writer.join();  // it has finished its loop
        // The end of the process waits for the writer. Registered now, late, so
        // that it runs before the statics made earlier go.
        static std::once_flag registered;
        std::call_once(registered, [] { std::atexit(finishSavesAtExit); });
        // Started before the save is queued: it waits for the lock held here.
        g_writerRunning = StartThreadOrSay(g_writer, "the thread that saves the drag setting", writeQueuedSaves);
        if (!g_writerRunning) {
            if (!(save.replacement.Write(save.bytes) && save.replacement.Commit()))
                return notSaved(path, save.replacement.Failure());
            return true;
        }
    }
    g_queue.push_back(std::move(save));
    return true;
}

// Writes the profile before returning. Any background save still under way is
// outdated by it and will not be put in place.
bool saveNow(const std::string& path, const std::string& bytes)
{
    g_latestFor[path] = ++g_generation;
    std::string failure;
    if (path.empty() || !MakeFolders(FolderOf(path), &failure) || !WriteFileAtomically(path, bytes, &failure))
        return notSaved(path, failure);
    return true;
}

void writeQueuedSaves()
{
    std::unique_lock lock(g_mutex);
    while (!g_queue.empty()) {
        g_writing = std::move(g_queue.front());
        g_queue.pop_front();
        if (g_writing->generation != g_latestFor[g_writing->path]) {
            g_writing.reset();  // outdated before it was begun
            continue;
        }
        const auto hook = g_flushHookForTest;
        lock.unlock();
        if (hook)
            hook();
        const bool written = g_writing->replacement.Write(g_writing->bytes);
        lock.lock();
        Save& save = *g_writing;
        if (save.generation != g_latestFor[save.path]) {
            save.replacement.Discard();
        } else if (!(written && save.replacement.Commit())) {
            // Not saved: the change holds for this run at least, and there is
            // nothing in the profile to put back.
            notSaved(save.path, save.replacement.Failure());
            g_processValue = save.flag;
            if (save.flag == 0 && g_leftOffIn == save.path)
                g_leftOffIn.clear();
        }
        g_writing.reset();
    }
    g_writerRunning = false;
    g_writerIdle.notify_all();
}

int getFlag()
{
    if (g_processValue)
        return *g_processValue;
    const std::string path = DesktopSettingsPath();
    std::string bytes;
    if (path.empty() || profileBytes(path, bytes) != ReadStatus::Ok)
        return 1;
    IniFile file;
    file.Parse(bytes);
    const int flag = flagIn(file);
    if (flag == 1)
        return 1;
    // Switched off by a program that died before it could switch it on again (killed,
    // or the power went): that was never the user's choice. Put it back first.
    const auto owner = file.Value(kSection, kOwnerKey);
    if (!owner || MarkedProcessRuns(*owner))
        return 0;
    saveInBackground(path, withFlag(file, 1, false), 1);
    return 1;
}

int setFlag(int flag)
{
    const std::string path = DesktopSettingsPath();
    std::string bytes;
    std::string failure;
    if (path.empty() || profileBytes(path, bytes, &failure) == ReadStatus::Failed) {
        notSaved(path, failure);
    } else {
        IniFile file;
        file.Parse(bytes);
        const bool switchingOff = flag == 0 && flagIn(file) == 1;
        const std::string after = withFlag(file, flag, switchingOff);
        // Switching off is what a program does on its way to its first window, which
        // must not wait on the disk; switching on is what it does on its way out,
        // and that is on the disk before the call returns.
        const bool saved = after == bytes || (flag == 0 ? saveInBackground(path, after, flag) : saveNow(path, after));
        if (saved) {
            g_processValue.reset();
            if (switchingOff) {
                g_leftOffIn = path;
                // An end through exit() that skips the program's own restore (the
                // display's connection lost) still puts the setting back.
                static std::once_flag registered;
                std::call_once(registered, [] { std::atexit([] { RestoreDragSettingLeftOff(); }); });
            } else if (flag == 1) {
                g_leftOffIn.clear();
            }
            return 1;
        }
    }
    // Not saved, but the program asked for it: it holds for this run at least.
    g_processValue = flag;
    return 0;
}

}  // namespace

std::string DesktopSettingsPath()
{
    return SettingsFilePath("desktop.ini");
}

int SystemParametersInfo(unsigned action, unsigned uiParam, void* pvParam, unsigned fWinIni)
{
    std::lock_guard lock(g_mutex);
    switch (action) {
    case SPI_GETDRAGFULLWINDOWS: {
        if (!pvParam)
            return 0;
        const std::int32_t flag = getFlag();
        std::memcpy(pvParam, &flag, sizeof flag);
        return 1;
    }
    case SPI_SETDRAGFULLWINDOWS: {
        const int flag = uiParam != 0 ? 1 : 0;
        if (!(fWinIni & SPIF_UPDATEINIFILE)) {
            g_processValue = flag;
            return 1;
        }
        return setFlag(flag);
    }
    default:
        return 0;
    }
}

bool RestoreDragSettingLeftOff()
{
    // The restore at an abnormal end must not hang on a thread that was stopped in the
    // middle of a call: it tries for a while, then gives up. (Not a timed mutex: its
    // clock-based lock is invisible to ThreadSanitizer.) The writer thread never holds
    // the lock while it waits on the disk.
    std::unique_lock lock(g_mutex, std::defer_lock);
    for (int attempt = 0; !lock.try_lock(); ++attempt) {
        if (attempt == 200)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (g_leftOffIn.empty())
        return false;
    // Only into the profile it was switched off in, and never by making its folder
    // anew: when that has gone, so has the setting.
    std::error_code error;
    if (!std::filesystem::is_directory(FolderOf(g_leftOffIn), error))
        return false;
    std::string bytes;
    std::string failure;
    if (profileBytes(g_leftOffIn, bytes, &failure) == ReadStatus::Failed)
        return notSaved(g_leftOffIn, failure);
    IniFile file;
    file.Parse(bytes);
    const std::string after = withFlag(file, 1, false);
    if (after != bytes && !saveNow(g_leftOffIn, after))
        return false;
    g_leftOffIn.clear();
    g_processValue.reset();
    return true;
}

void WaitForDragSettingSaves()
{
    std::unique_lock lock(g_mutex);
    g_writerIdle.wait(lock, [] { return !g_writerRunning; });
    if (g_writer.joinable())
        g_writer.join();  // it has left its loop; only its return is left
}

void SetProfileFlushHookForTest(std::function<void()> hook)
{
    std::lock_guard lock(g_mutex);
    g_flushHookForTest = std::move(hook);
}

void ResetSystemParametersForTest()
{
    WaitForDragSettingSaves();
    std::lock_guard lock(g_mutex);
    g_processValue.reset();
    g_leftOffIn.clear();
}

}  // namespace platform
