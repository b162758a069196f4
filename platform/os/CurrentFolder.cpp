#include "platform/os/CurrentFolder.h"

#include <filesystem>
#include <system_error>

namespace platform {

// Wrappers over std::filesystem::current_path that report failure by an empty string or false
// rather than by throwing.
std::string CurrentFolder()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::string() : folder.string();
}

std::string ShortPath()
{
    return CurrentFolder();
}

bool SetPath(const std::string& folder)
{
    // An empty or all-blank name is refused before the current folder is touched.
    if (folder.find_first_not_of(' ') == std::string::npos)
        return false;
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    return !ec;
}

}  // namespace platform
