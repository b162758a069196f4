#include "platform/os/SysParams.h"

#include "platform/os/FileAccess.h"
#include "platform/os/IniFile.h"
#include "platform/os/SettingsFolder.h"

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {
namespace {

constexpr const char* kSection = "Desktop";
constexpr const char* kDragKey = "DragFullWindows";
constexpr std::size_t kMaxProfileSize = 1024 * 1024;

std::mutex g_mutex;
// A change made without saving it; it hides the profile's value for this process.
std::optional<int> g_processValue;
// The profile in which this process switched dragging off, while it has not switched
// it on again; empty otherwise.
std::string g_leftOffIn;

// The saved flag; a missing, unreadable or damaged profile counts as "on".
int savedDragFlag()
{
    const std::string path = DesktopSettingsPath();
    std::string bytes;
    if (path.empty() || ReadWholeFile(path, bytes, kMaxProfileSize) != ReadStatus::Ok)
        return 1;
    IniFile file;
    file.Parse(bytes);
    const auto value = file.Value(kSection, kDragKey);
    if (value && *value == "0")
        return 0;
    return 1;
}

bool saveDragFlag(const std::string& path, int flag)
{
    if (path.empty() || !MakeFolders(FolderOf(path)))
        return false;
    std::string bytes;
    // Something there that we cannot read would be lost by writing: leave it.
    if (ReadWholeFile(path, bytes, kMaxProfileSize) == ReadStatus::Failed)
        return false;
    IniFile file;
    file.Parse(bytes);
    file.SetValue(kSection, kDragKey, flag ? "1" : "0");
    const std::string after = file.Serialize();
    return after == bytes || WriteFileAtomically(path, after);
}

void restoreAtExit() { RestoreDragSettingLeftOff(); }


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
        const std::int32_t flag = g_processValue ? *g_processValue : savedDragFlag();
        std::memcpy(pvParam, &flag, sizeof flag);
        return 1;
    }
    case SPI_SETDRAGFULLWINDOWS: {
        const int flag = uiParam != 0 ? 1 : 0;
        if (!(fWinIni & SPIF_UPDATEINIFILE)) {
            g_processValue = flag;
            return 1;
        }
        const std::string path = DesktopSettingsPath();
        const int before = savedDragFlag();
        if (saveDragFlag(path, flag)) {
            g_processValue.reset();
            if (flag == 0 && before == 1) {
                g_leftOffIn = path;
                // An end through exit() that skips the program's own restore (the
                // display's connection lost) still puts the setting back. Registered
                // now, late, so that it runs before the statics made earlier go.
                static std::once_flag registered;
                std::call_once(registered, [] { std::atexit(restoreAtExit); });
            } else if (flag == 1) {
                g_leftOffIn.clear();
            }
            return 1;
        }
        // Not saved, but the program asked for it: it holds for this run at least.
        g_processValue = flag;
        return 0;
    }
    default:
        return 0;
    }
}

bool RestoreDragSettingLeftOff()
{
    // The restore at an abnormal end must not hang on a thread that was stopped in the
    // middle of a call: it tries for a while, then gives up. (Not a timed mutex: its
    // clock-based lock is invisible to ThreadSanitizer.)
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
    if (!saveDragFlag(g_leftOffIn, 1))
        return false;
    g_leftOffIn.clear();
    g_processValue.reset();
    return true;
}

void ResetSystemParametersForTest()
{
    std::lock_guard lock(g_mutex);
    g_processValue.reset();
    g_leftOffIn.clear();
}

}  // namespace platform
