/*
 * Resolves XDG base folders from the environment with fallbacks. The home folder comes from $HOME,
 * else from the password database. Single folders come from their variable when it is absolute,
 * else from a path under home. Folder lists are split on ':', keep only absolute entries and fall
 * back to defaults when none are left. An unknown home gives empty strings for the folders that
 * depend on it.
 */
#include "platform/os/XdgPaths.h"

#include "platform/os/AsciiCase.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform::xdg {
namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The rules ignore relative paths: a relative folder would depend on wherever the
// program happens to be started.
bool isAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // The `<=` lets an empty list, or a list ending in ':', yield a final empty part. "/a::b:"
    // gives "/a", "", "b" and "", and only "/a" is kept.
    while (start <= list.size()) {
        const auto end = list.find(':', start);
        std::string part = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (isAbsolute(part))
            parts.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::string underHome(const char* rest)
{
    const std::string home = HomeFolder();
    // An unknown home gives an empty result rather than a bare "/.config", which would look
    // absolute.
    return home.empty() ? std::string() : home + rest;
}

}  // namespace

std::string HomeFolder()
{
    std::string home = env("HOME");
    if (isAbsolute(home))
        return home;
    // The entry must fit in 16 KiB; a longer one makes getpwuid_r fail and the home counts as
    // unknown.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero return with `found` still null means the user has no entry.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && isAbsolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

std::string ConfigHome()
{
    const std::string value = env("XDG_CONFIG_HOME");
    return isAbsolute(value) ? value : underHome("/.config");
}

std::vector<std::string> ConfigDirs()
{
    auto dirs = splitList(env("XDG_CONFIG_DIRS"));
    // "/etc/xdg" is used both when the variable is unset and when none of its entries are
    // absolute.
    if (dirs.empty())
        dirs.push_back("/etc/xdg");
    return dirs;
}

std::string DataHome()
{
    const std::string value = env("XDG_DATA_HOME");
    return isAbsolute(value) ? value : underHome("/.local/share");
}

std::vector<std::string> DataDirs()
{
    auto dirs = splitList(env("XDG_DATA_DIRS"));
    if (dirs.empty())
        dirs = {"/usr/local/share", "/usr/share"};
    return dirs;
}

std::vector<std::string> CurrentDesktops()
{
    std::vector<std::string> desktops;
    const std::string list = env("XDG_CURRENT_DESKTOP");
    std::string::size_type start = 0;
    while (start <= list.size()) {
        const auto end = list.find(':', start);
        const std::string name =
            AsciiLower(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Names are lower-cased, and empty ones or ones containing '/' are dropped: "GNOME:ubuntu"
        // gives "gnome" and "ubuntu".
        if (!name.empty() && name.find('/') == std::string::npos)
            desktops.push_back(name);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return desktops;
}

}  // namespace platform::xdg
