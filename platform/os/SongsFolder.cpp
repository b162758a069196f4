/*
 * Finds the installed songs folder and looks up bare file names in it. SongsFolder combines two
 * paths set by the build with the running program's folder, and returns an empty string at the
 * first check that fails. FindBareFile looks in the current folder first, then in the songs
 * folder. When neither has the file, it returns the name unchanged.
 */
#include "platform/os/SongsFolder.h"

#include "platform/os/FileNameCase.h"
#include "platform/os/Shell.h"

#include <filesystem>
#include <system_error>

// Set by the build (cmake/Install.cmake): the songs folder, relative to the installed
// programs' folder or absolute; and, for an absolute one, that folder.
#ifndef QUILLERY_SONGS_FROM_PROGRAMS
#define QUILLERY_SONGS_FROM_PROGRAMS ""
#endif
#ifndef QUILLERY_INSTALLED_PROGRAMS
#define QUILLERY_INSTALLED_PROGRAMS ""
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// A folder that cannot be checked counts as no folder, since the error_code overload reports
// instead of throwing.
bool isFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool sameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

}  // namespace

std::string SongsFolder()
{
    const fs::path songs(QUILLERY_SONGS_FROM_PROGRAMS);
    const fs::path installedPrograms(QUILLERY_INSTALLED_PROGRAMS);
    const std::string programs = ProgramFolder();
    if (songs.empty() || programs.empty())
        return {};
    // An absolute songs path counts only for a program running from the recorded install folder; a
    // folder that cannot be compared counts as a different one.
    if (!installedPrograms.empty() && !sameFolder(programs, installedPrograms))
        return {};
    // A relative songs path is joined to the program's folder: "/opt/q/bin" and
    // "../share/quillery" give "/opt/q/share/quillery". An absolute one replaces the program's
    // folder outright.
    const fs::path folder = (fs::path(programs) / songs).lexically_normal();
    if (!isFolder(folder))
        return {};
    std::string text = folder.string();
    // Drops a trailing slash that normalising can leave, but keeps the root "/" whole.
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string FindBareFile(const std::string& name)
{
    // Empty names and names with a folder part are never looked for in the songs folder.
    if (name.empty() || name.find('/') != std::string::npos)
        return FindFileIgnoringCase(name);
    if (const auto here = FindExistingFileIgnoringCase(name, "."))
        return *here;
    const std::string songs = SongsFolder();
    if (!songs.empty())
        if (const auto there = FindExistingFileIgnoringCase(name, songs))
            return songs + '/' + *there;
    return name;
}

}  // namespace platform
