/*
 * Finds and starts outside programs without a shell. OpenAddress runs the opener on an address and
 * turns its start error or exit status into a shell result code. RunCommand splits a command line
 * and searches beside this program, then the absolute PATH folders. RunMailCommand expands a
 * handler's Exec line. All three look programs up through findProgram, which takes a name with a
 * slash as it stands and otherwise tries each folder with the name, plus the name without ".exe"
 * when it ends that way. The three test seams (opener, wait, program folder) are globals read and
 * written under one mutex.
 */
#include "platform/os/Shell.h"

#include "platform/os/AsciiCase.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/CommandLine.h"
#include "platform/os/FileAccess.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::chrono::milliseconds kDefaultOpenTimeout{5000};

// Guards the three seams below; readers copy the value out while holding it.
std::mutex g_seamMutex;
std::string g_opener;
std::chrono::milliseconds g_openTimeout = kDefaultOpenTimeout;
std::string g_programFolder;  // empty: the running program's own

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    // Needs both a regular file and execute permission for this process, so a folder named like
    // the program is passed over.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The absolute folders of PATH. An empty or relative entry names the current
// folder (or one below it): the user's song folder, where any file copied from a
// stick may be executable. Programs are never taken from there.
std::vector<std::string> pathFolders()
{
    std::vector<std::string> folders;
    const char* path = std::getenv("PATH");
    // With PATH unset this fixed list is searched; a set but empty PATH yields no folders at all.
    const std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::string::size_type start = 0;
    // The <= lets a trailing colon yield its last, empty entry, which is then skipped:
    // "/usr/bin::bin:/opt" gives /usr/bin and /opt.
    while (start <= list.size()) {
        const auto end = list.find(':', start);
        std::string folder = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty() && folder.front() == '/')
            folders.push_back(std::move(folder));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return folders;
}

bool endsWithExe(const std::string& name)
{
    // Four characters or fewer returns false, so ".exe" alone is never stripped to an empty name.
    if (name.size() <= 4)
        return false;
    // Case is ignored: "BOOK.EXE" also yields the disk name "BOOK".
    return AsciiLower(name.substr(name.size() - 4)) == ".exe";
}

// The names a program may have on disk: as given, and without ".exe".
std::vector<std::string> diskNames(const std::string& name)
{
    std::vector<std::string> names{name};
    if (endsWithExe(name))
        names.push_back(name.substr(0, name.size() - 4));
    return names;
}

std::optional<std::string> findIn(const std::vector<std::string>& folders, const std::string& name)
{
    for (const auto& folder : folders) {
        // ProgramFolder is empty when /proc/self/exe cannot be read; skipping it keeps "/name" in
        // the root from being tried.
        if (folder.empty())
            continue;
        // Folder order wins over name order: both names are tried in the first folder before the
        // next folder is looked at.
        for (const auto& candidate : diskNames(name)) {
            const std::string path = folder + "/" + candidate;
            if (isExecutableFile(path))
                return path;
        }
    }
    return std::nullopt;
}

// A program named with a folder is taken as it stands; a bare name is searched.
std::optional<std::string> findProgram(const std::string& name, bool besideUsFirst)
{
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string::npos) {
        // Named with its folder: take the file that is there, and let the start
        // say whether it may be run.
        for (const auto& candidate : diskNames(name)) {
            // A relative name such as "bin/x" resolves against the current folder here, and only a
            // regular file is needed, not an executable one.
            if (isRegularFile(candidate))
                return candidate;
        }
        return std::nullopt;
    }
    std::vector<std::string> folders;
    // Only RunCommand passes true; the opener and the mail program are searched on PATH alone.
    if (besideUsFirst)
        folders.push_back(ProgramFolder());
    for (auto& folder : pathFolders())
        folders.push_back(std::move(folder));
    return findIn(folders, name);
}

// RUN's failures are not shown (the menu's book buttons say nothing when a book is
// missing); standard error, a terminal or the session's log, learns what was looked
// for where.
void tellNotFound(const std::string& name)
{
    std::string names = "\"" + name + "\"";
    // For "book.exe" the message reads "book.exe" (or "book"); the searched folders are listed
    // only for a bare name.
    if (endsWithExe(name) && name.find('/') == std::string::npos)
        names += " (or \"" + name.substr(0, name.size() - 4) + "\")";
    std::string where;
    if (name.find('/') == std::string::npos) {
        const std::string beside = ProgramFolder();
        where = " beside this program in " + (beside.empty() ? std::string("(its folder is unknown)") : beside);
        std::string path;
        for (const std::string& folder : pathFolders())
            path += (path.empty() ? "" : ":") + folder;
        where += path.empty() ? ", and PATH names no absolute folder" : " nor on PATH (" + path + ")";
    }
    std::fprintf(stderr, "%s: cannot start program %s: not found%s\n", program_invocation_short_name, names.c_str(),
                 where.c_str());
}

std::string openerProgram()
{
    {
        std::lock_guard lock(g_seamMutex);
        // An empty seam means none is set, so the environment is read next, after the lock is
        // released.
        if (!g_opener.empty())
            return g_opener;
    }
    const char* fromEnvironment = std::getenv("QUILLERY_OPENER");
    // A set but empty QUILLERY_OPENER also falls through to xdg-open.
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return "xdg-open";
}

std::chrono::milliseconds openTimeout()
{
    std::lock_guard lock(g_seamMutex);
    return g_openTimeout;
}

std::uint32_t spawnFailure(int error)
{
    // Maps the errno from starting a child; any errno not listed here, ENOENT among them, reads as
    // no association.
    switch (error) {
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return kShellAccessDenied;
    case ENOEXEC:
    case ELIBBAD:
        return kShellBadFormat;
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
        return kShellOutOfMemory;
    default:
        return kShellNoAssociation;
    }
}

std::uint32_t openerResult(int status)
{
    // An opener ended by a signal has no exit code and counts as incomplete.
    if (!WIFEXITED(status))
        return kShellAssociationIncomplete;
    switch (WEXITSTATUS(status)) {
    case 0:
        return kShellSuccess;
    case 1:
    case 2:
        return kShellFileNotFound;
    case 3:
        return kShellNoAssociation;
    default:
        return kShellAssociationIncomplete;
    }
}

bool usableArgument(const std::string& text)
{
    // The started program would parse a leading '-' as an option, and a NUL byte would cut the
    // text short in an argument string.
    return !text.empty() && text.front() != '-' && text.find('\0') == std::string::npos;
}

}  // namespace

std::uint32_t OpenAddress(const std::string& address)
{
    if (!usableArgument(address))
        return kShellFileNotFound;
    const std::string opener = openerProgram();
    // The opener's argv[0] stays the name as it was given, while the path found on PATH is what
    // actually runs.
    const auto path = findProgram(opener, false);
    if (!path)
        return kShellNoAssociation;
    std::shared_ptr<ChildProcess> child;
    const int error = ChildProcess::Start(*path, {opener, address}, &child);
    if (error != 0)
        return spawnFailure(error);
    const auto status = child->WaitFor(openTimeout());
    // When no status comes within the wait, the opener is left running and the call reports
    // success.
    return status ? openerResult(*status) : kShellSuccess;
}

int RunCommand(const std::string& commandLine)
{
    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (args.empty())
        return ENOENT;
    const auto path = findProgram(args.front(), true);
    if (!path) {
        tellNotFound(args.front());
        return ENOENT;
    }
    // argv[0] becomes the found path, so the started program sees the path it was taken from.
    args.front() = *path;
    return ChildProcess::Start(*path, args);
}

int RunMailCommand(const std::string& execLine, const std::string& address)
{
    if (!usableArgument(address))
        return EINVAL;
    bool placeholderUsed = false;
    // The placeholder gets the address with "mailto:" in front, while the fallback appended below
    // is the bare address.
    auto args = ExpandExecLine(execLine, "mailto:" + address, placeholderUsed);
    if (!args)
        return ENOENT;
    if (!placeholderUsed)
        args->push_back(address);
    // Searched by the Exec line's own name on PATH only, never beside this program or in the
    // current folder.
    const auto path = findProgram(args->front(), false);
    if (!path)
        return ENOENT;
    return ChildProcess::Start(*path, *args);
}

std::string ProgramFolder()
{
    {
        std::lock_guard lock(g_seamMutex);
        if (!g_programFolder.empty())
            return g_programFolder;
    }
    // readlink writes no terminating NUL, so the returned length bounds the string; the buffer
    // keeps one byte spare.
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // Zero or -1 gives an empty folder, which the folder search skips.
    if (length <= 0)
        return {};
    return FolderOf(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

void SetOpenerForTest(const std::string& program)
{
    std::lock_guard lock(g_seamMutex);
    // An empty program clears the seam, so $QUILLERY_OPENER or xdg-open is used again.
    g_opener = program;
}

void SetOpenTimeoutForTest(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(g_seamMutex);
    // Read on each OpenAddress call, so a change applies to the next call.
    g_openTimeout = timeout;
}

void SetProgramFolderForTest(const std::string& folder)
{
    std::lock_guard lock(g_seamMutex);
    // An empty folder puts back the one read from /proc/self/exe.
    g_programFolder = folder;
}

}  // namespace platform
