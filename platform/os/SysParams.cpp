#include "platform/os/SysParams.h"

#include "platform/os/FileAccess.h"
#include "platform/os/IniFile.h"
#include "platform/os/SettingsFolder.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>

namespace platform {
namespace {

constexpr const char* kSection = "Desktop";
constexpr const char* kDragKey = "DragFullWindows";
constexpr std::size_t kMaxProfileSize = 1024 * 1024;

std::mutex g_mutex;
// A change made without saving it; it hides the profile's value for this process.
std::optional<int> g_processValue;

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

bool saveDragFlag(int flag)
{
    const std::string path = DesktopSettingsPath();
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
        if (saveDragFlag(flag)) {
            g_processValue.reset();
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

void ResetSystemParametersForTest()
{
    std::lock_guard lock(g_mutex);
    g_processValue.reset();
}

}  // namespace platform
