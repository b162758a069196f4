/*
 * Keeps the named help file and topic under one mutex, and opens that file for the standard help
 * actions, reporting each failure as a status instead of showing anything. ShowHelp checks the
 * action, then that a file is named, then that it resolves to an existing regular file, before
 * handing it to the shell.
 */
#include "platform/runtime/Help.h"

#include "platform/contract/Types.h"
#include "platform/os/FileAccess.h"
#include "platform/os/SongsFolder.h"
#include "platform/os/Shell.h"

#include <sys/stat.h>

#include <mutex>

namespace platform::help {
namespace {

std::mutex g_mutex;
std::string g_file;
std::string g_topic;

// True only when stat succeeds and the path is a regular file, so a folder of that name counts as
// missing.
bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void SetHelpFile(const std::string& name, const std::string& topic)
{
    std::lock_guard lock(g_mutex);
    g_file = name;
    g_topic = topic;
}

std::string HelpFile()
{
    std::lock_guard lock(g_mutex);
    return g_file;
}

std::string HelpTopic()
{
    std::lock_guard lock(g_mutex);
    return g_topic;
}

HelpResult ShowHelp(int action)
{
    HelpResult result;
    switch (action) {
    case stdaction::HelpContents:
    case stdaction::HelpOnHelp:
    case stdaction::HelpSearch:
    case stdaction::HelpProgram:
        break;
    default:
        result.status = HelpStatus::UnknownAction;
        return result;
    }
    const std::string name = HelpFile();
    if (name.empty()) {
        result.status = HelpStatus::NoHelpFile;
        return result;
    }
    // An absolute path: the viewer may run in another folder, and an address that
    // starts with "/" can never be taken for an option.
    const std::string path = AbsolutePath(FindBareFile(name));
    if (path.empty() || !isRegularFile(path)) {
        result.status = HelpStatus::FileMissing;
        return result;
    }
    result.shellCode = OpenAddress(path);
    // A shell code above 32 counts as shown; any other is OpenFailed, with the code kept in the
    // result.
    result.status = result.shellCode > 32 ? HelpStatus::Shown : HelpStatus::OpenFailed;
    return result;
}

}  // namespace platform::help
