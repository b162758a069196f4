#include "platform/os/Registry.h"

#include "platform/os/FileAccess.h"
#include "platform/os/IniFile.h"
#include "platform/os/XdgPaths.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kMaxListFile = 1024 * 1024;
constexpr const char* kOpenCommand = "\\shell\\open\\command";

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<IniFile> readIni(const std::string& path)
{
    std::string bytes;
    if (ReadWholeFile(path, bytes, kMaxListFile) != ReadStatus::Ok)
        return std::nullopt;
    IniFile file;
    file.Parse(bytes);
    return file;
}

std::vector<std::string> mimeappsLists()
{
    std::vector<std::string> folders;
    if (auto home = xdg::ConfigHome(); !home.empty())
        folders.push_back(home);
    for (const auto& dir : xdg::ConfigDirs())
        folders.push_back(dir);
    if (auto data = xdg::DataHome(); !data.empty())
        folders.push_back(data + "/applications");
    for (const auto& dir : xdg::DataDirs())
        folders.push_back(dir + "/applications");

    const auto desktops = xdg::CurrentDesktops();
    std::vector<std::string> files;
    for (const auto& folder : folders) {
        for (const auto& desktop : desktops)
            files.push_back(folder + "/" + desktop + "-mimeapps.list");
        files.push_back(folder + "/mimeapps.list");
    }
    return files;
}

// A desktop-file id names a file directly inside an applications folder; anything
// that could climb out of it is not an id.
bool isPlainId(const std::string& id)
{
    return !id.empty() && id.front() != '.' && id.find('/') == std::string::npos
        && id.find('\0') == std::string::npos;
}

// The [Desktop Entry] group of an installed, not hidden desktop file.
std::optional<IniFile> desktopFile(const std::string& id)
{
    if (!isPlainId(id))
        return std::nullopt;
    std::vector<std::string> folders;
    if (auto data = xdg::DataHome(); !data.empty())
        folders.push_back(data);
    for (const auto& dir : xdg::DataDirs())
        folders.push_back(dir);
    for (const auto& folder : folders) {
        auto file = readIni(folder + "/applications/" + id);
        if (!file)
            continue;
        // The first file of an id hides the later ones, also when it says it is hidden.
        if (!file->HasSection("Desktop Entry") || lower(file->Value("Desktop Entry", "Hidden").value_or("")) == "true")
            return std::nullopt;
        return file;
    }
    return std::nullopt;
}

std::optional<std::string> defaultApplication(const std::string& mimeType)
{
    for (const auto& list : mimeappsLists()) {
        const auto file = readIni(list);
        if (!file)
            continue;
        const auto entries = file->Value("Default Applications", mimeType);
        if (!entries)
            continue;
        std::string::size_type start = 0;
        while (start < entries->size()) {
            auto end = entries->find(';', start);
            if (end == std::string::npos)
                end = entries->size();
            std::string id = entries->substr(start, end - start);
            while (!id.empty() && (id.back() == ' ' || id.back() == '\t'))
                id.pop_back();
            while (!id.empty() && (id.front() == ' ' || id.front() == '\t'))
                id.erase(id.begin());
            if (desktopFile(id))
                return id;
            start = end + 1;
        }
    }
    return std::nullopt;
}

// The desktop entry's escapes for string values.
std::string unescapeString(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:
            out += '\\';
            out += value[i];
            break;
        }
    }
    return out;
}

std::optional<std::string> execLine(const std::string& id)
{
    const auto file = desktopFile(id);
    if (!file)
        return std::nullopt;
    const auto exec = file->Value("Desktop Entry", "Exec");
    if (!exec || exec->empty())
        return std::nullopt;
    return unescapeString(*exec);
}

bool endsWithNoCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && lower(text.substr(text.size() - suffix.size())) == lower(suffix);
}

}  // namespace

std::optional<std::string> RegQueryDefaultValue(const std::string& subKey)
{
    const std::string key = lower(subKey);
    if (key == ".htm" || key == ".html")
        return defaultApplication("text/html");
    if (key == std::string("mailto") + kOpenCommand) {
        const auto id = defaultApplication("x-scheme-handler/mailto");
        return id ? execLine(*id) : std::nullopt;
    }
    if (endsWithNoCase(subKey, kOpenCommand)) {
        const std::string id = subKey.substr(0, subKey.size() - std::strlen(kOpenCommand));
        return execLine(id);
    }
    return std::nullopt;
}

long RegQueryValue(const std::string& subKey, char* value, long* size)
{
    const auto found = RegQueryDefaultValue(subKey);
    const long capacity = size ? *size : 0;
    if (value && capacity > 0)
        value[0] = '\0';
    if (!found) {
        if (size)
            *size = 0;
        return kRegFileNotFound;
    }
    const long needed = static_cast<long>(found->size()) + 1;
    if (size)
        *size = needed;
    if (!value)
        return size ? kRegSuccess : kRegMoreData;
    if (needed > capacity)
        return kRegMoreData;
    std::memcpy(value, found->c_str(), static_cast<std::size_t>(needed));
    return kRegSuccess;
}

}  // namespace platform
