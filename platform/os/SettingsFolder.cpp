/*
 * Builds settings paths: the folder is the XDG config home plus "quillery", a bare name goes
 * inside it, and a name holding a slash is made absolute instead.
 */
#include "platform/os/SettingsFolder.h"

#include "platform/os/FileAccess.h"
#include "platform/os/XdgPaths.h"

namespace platform {

std::string SettingsFolder()
{
    const std::string config = xdg::ConfigHome();
    return config.empty() ? std::string() : config + "/quillery";
}

std::string SettingsFilePath(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return AbsolutePath(name);
    const std::string folder = SettingsFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

}  // namespace platform
