#include "platform/runtime/FileDialog.h"

#include "platform/os/CurrentFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadWindow.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

bool FileDialog(const std::string& title, std::string& variable, const std::string& filter, int flags)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.flags = flags;
    request.folder = CurrentFolder();
    request.file = variable;
    const WindowPtr window = ThreadWindow();
    request.window = window ? window->Id() : 0;
    const std::optional<std::string> picked = rt::Display().ChooseFile(request);
    if (!picked || picked->empty())
        return false;
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(*picked, ec);
    if (ec)
        file = *picked;
    variable = file.string();
    if (!(flags & filedialog::KeepDir) && file.has_parent_path())
        SetPath(file.parent_path().string());
    return true;
}

std::string QtFileFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            continue;
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';')
                c = ' ';  // "*.htm;*.html": Qt separates patterns by blanks
        if (!out.empty())
            out += ";;";
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

}  // namespace platform
