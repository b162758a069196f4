/*
 * Fills a display file request from the arguments, the current folder and the calling thread's
 * owner window, waits for the answer, and writes back an absolute path.
 */
#include "platform/runtime/FileDialog.h"

#include "platform/os/CurrentFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadWindow.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace platform {

bool FileDialog(const std::string& title, std::string& variable, const std::string& filter, int flags)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.flags = flags;
    request.folder = CurrentFolder();
    request.file = variable;
    request.window = OwnerWindow();
    const std::optional<std::string> picked = rt::Display().ChooseFile(request);
    // No answer or an empty name is a cancel: the variable and the current folder stay as they
    // were.
    if (!picked || picked->empty())
        return false;
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(*picked, ec);
    // When the absolute path cannot be formed, the picked name is kept as given.
    if (ec)
        file = *picked;
    variable = file.string();
    if (!(flags & filedialog::KeepDir) && file.has_parent_path())
        SetPath(file.parent_path().string());
    return true;
}

}  // namespace platform
