#include "platform/os/Registry.h"

#include "platform/os/FileAccess.h"
#include "platform/os/IniFile.h"
#include "platform/os/XdgPaths.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kMaxListFile = 1024 * 1024;
// Desktop files stand in an applications folder or a few levels below it; deeper
// trees (a link to somewhere large) are not looked into.
constexpr int kMaxApplicationDepth = 4;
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

// One folder of installed applications ($XDG_DATA_HOME/applications, then each
// $XDG_DATA_DIRS/applications) with the desktop files under it by id: the path
// below the folder with "/" turned into "-" ("kde/foo.desktop" is "kde-foo.desktop").
struct ApplicationFolder {
    std::string path;
    std::map<std::string, std::string> files;  // id -> file
};

ApplicationFolder scanApplications(const std::string& path)
{
    namespace fs = std::filesystem;
    ApplicationFolder folder{path, {}};
    std::error_code ec;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    std::vector<std::string> relative;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() > kMaxApplicationDepth) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0 && it->is_regular_file(kind))
            relative.push_back(it->path().lexically_relative(path).string());
    }
    // "kde-foo.desktop" and "kde/foo.desktop" share an id: the first in byte order
    // (the one at the top) wins, whatever order the folder lists them in.
    std::sort(relative.begin(), relative.end());
    for (const std::string& file : relative) {
        std::string id = file;
        std::replace(id.begin(), id.end(), '/', '-');
        folder.files.emplace(id, path + "/" + file);
    }
    return folder;
}

// Semicolon-separated desktop ids of one entry of a list file.
std::vector<std::string> idList(const std::optional<std::string>& value)
{
    std::vector<std::string> ids;
    if (!value)
        return ids;
    std::string::size_type start = 0;
    while (start < value->size()) {
        auto end = value->find(';', start);
        if (end == std::string::npos)
            end = value->size();
        std::string id = value->substr(start, end - start);
        const auto first = id.find_first_not_of(" \t");
        const auto last = id.find_last_not_of(" \t");
        if (first != std::string::npos)
            ids.push_back(id.substr(first, last - first + 1));
        start = end + 1;
    }
    return ids;
}

bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Everything the freedesktop association rules read, gathered once per question.
class MimeDatabase {
public:
    MimeDatabase()
    {
        if (auto data = xdg::DataHome(); !data.empty())
            applications_.push_back(scanApplications(data + "/applications"));
        for (const auto& dir : xdg::DataDirs())
            applications_.push_back(scanApplications(dir + "/applications"));
        // The list folders in their order; the last ones are the application folders.
        if (auto home = xdg::ConfigHome(); !home.empty())
            listFolders_.push_back({home, nullptr});
        for (const auto& dir : xdg::ConfigDirs())
            listFolders_.push_back({dir, nullptr});
        for (const auto& folder : applications_)
            listFolders_.push_back({folder.path, &folder});
        desktops_ = xdg::CurrentDesktops();
    }
    MimeDatabase(const MimeDatabase&) = delete;  // the list folders point into it
    MimeDatabase& operator=(const MimeDatabase&) = delete;

    // The [Desktop Entry] group of an installed desktop file: the first file of that
    // id in the application folders' order, which hides every later one, also when it
    // is hidden itself (a user's Hidden=true copy uninstalls the system's).
    std::optional<IniFile> DesktopFile(const std::string& id) const
    {
        for (const auto& folder : applications_) {
            const auto found = folder.files.find(id);
            if (found == folder.files.end())
                continue;
            auto file = readIni(found->second);
            if (!file || !file->HasSection("Desktop Entry")
                || lower(file->Value("Desktop Entry", "Hidden").value_or("")) == "true")
                return std::nullopt;
            return file;
        }
        return std::nullopt;
    }

    // The applications associated with a type, most preferred first. Folder by
    // folder in their order: the plain mimeapps.list's added associations (those not
    // removed before), its removed ones (which hide every later addition), then the
    // desktop files of an application folder that list the type (not removed before);
    // after an application folder, all its ids are settled, so lists and files in
    // later folders no longer change them.
    std::vector<std::string> Associated(const std::string& mimeType) const
    {
        std::vector<std::string> result;
        std::set<std::string> settled;
        const auto add = [&](const std::string& id) {
            if (!settled.count(id) && !contains(result, id))
                result.push_back(id);
        };
        for (const auto& [path, applications] : listFolders_) {
            if (const auto list = readIni(path + "/mimeapps.list")) {
                for (const auto& id : idList(list->Value("Added Associations", mimeType)))
                    add(id);
                for (const auto& id : idList(list->Value("Removed Associations", mimeType)))
                    settled.insert(id);
            }
            if (!applications)
                continue;
            for (const auto& id : listing(*applications, mimeType))
                add(id);
            for (const auto& [id, file] : applications->files)
                settled.insert(id);
        }
        return result;
    }

    // The default application of a type: in every list file in order (the desktop-
    // specific ones of a folder before its plain one), the first [Default
    // Applications] entry that names an installed desktop file associated with the
    // type; with none, the most preferred associated application that is installed.
    std::optional<std::string> DefaultApplication(const std::string& mimeType) const
    {
        const std::vector<std::string> associated = Associated(mimeType);
        for (const auto& [path, applications] : listFolders_) {
            std::vector<std::string> files;
            for (const auto& desktop : desktops_)
                files.push_back(path + "/" + desktop + "-mimeapps.list");
            files.push_back(path + "/mimeapps.list");
            for (const auto& name : files) {
                const auto list = readIni(name);
                if (!list)
                    continue;
                for (const auto& id : idList(list->Value("Default Applications", mimeType))) {
                    if (contains(associated, id) && DesktopFile(id))
                        return id;
                }
            }
        }
        for (const auto& id : associated) {
            if (DesktopFile(id))
                return id;
        }
        return std::nullopt;
    }

private:
    // The ids of an application folder's desktop files that list the type: from the
    // folder's mimeinfo.cache, the index the desktop keeps of their MimeType lines,
    // or from the files themselves where no index was made (a user's own folder).
    static std::vector<std::string> listing(const ApplicationFolder& folder, const std::string& mimeType)
    {
        std::vector<std::string> ids;
        if (const auto cache = readIni(folder.path + "/mimeinfo.cache")) {
            for (const auto& id : idList(cache->Value("MIME Cache", mimeType))) {
                if (folder.files.count(id))  // an index older than the folder
                    ids.push_back(id);
            }
            return ids;
        }
        for (const auto& [id, path] : folder.files) {
            const auto file = readIni(path);
            if (!file)
                continue;
            for (const auto& type : idList(file->Value("Desktop Entry", "MimeType"))) {
                if (lower(type) == lower(mimeType)) {
                    ids.push_back(id);
                    break;
                }
            }
        }
        return ids;
    }

    std::vector<ApplicationFolder> applications_;
    std::vector<std::pair<std::string, const ApplicationFolder*>> listFolders_;
    std::vector<std::string> desktops_;
};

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

std::optional<std::string> execLine(const MimeDatabase& database, const std::string& id)
{
    const auto file = database.DesktopFile(id);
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
    const bool html = key == ".htm" || key == ".html";
    const bool mail = key == std::string("mailto") + kOpenCommand;
    if (!html && !mail && !endsWithNoCase(subKey, kOpenCommand))
        return std::nullopt;
    const MimeDatabase database;
    if (html)
        return database.DefaultApplication("text/html");
    if (mail) {
        const auto id = database.DefaultApplication("x-scheme-handler/mailto");
        return id ? execLine(database, *id) : std::nullopt;
    }
    const std::string id = subKey.substr(0, subKey.size() - std::strlen(kOpenCommand));
    return execLine(database, id);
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
