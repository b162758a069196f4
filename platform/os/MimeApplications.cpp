/*
 * Answers which desktop file opens a MIME type and what its Exec line is, from the XDG list files
 * and application folders. The constructor takes one snapshot: it scans each application folder
 * into an id-to-path map and records the list folders in lookup order, config folders first and
 * application folders last, each application folder paired with a pointer to its scan. Associated
 * walks that order to build a preference list. DefaultApplication walks it again for default
 * entries and checks each against that list and DesktopFile, which ExecLine also uses. List, cache
 * and desktop files are read again for each question; only the scans are kept.
 */
#include "platform/os/MimeApplications.h"

#include "platform/os/AsciiCase.h"
#include "platform/os/FileAccess.h"
#include "platform/os/XdgPaths.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <system_error>

namespace platform {
namespace {

std::atomic<long> g_gatherings{0};

constexpr std::size_t kMaxListFile = 1024 * 1024;
// Desktop files stand in an applications folder or a few levels below it; deeper
// trees (a link to somewhere large) are not looked into.
constexpr int kMaxApplicationDepth = 4;

std::string lower(const std::string& text)
{
    return AsciiLower(text);
}

// Any status but Ok from ReadWholeFile, with kMaxListFile as the limit, counts as an absent file.
std::optional<IniFile> readIni(const std::string& path)
{
    std::string bytes;
    if (ReadWholeFile(path, bytes, kMaxListFile) != ReadStatus::Ok)
        return std::nullopt;
    IniFile file;
    file.Parse(bytes);
    return file;
}

// Semicolon-separated desktop ids of one entry of a list file.
std::vector<std::string> idList(const std::optional<std::string>& value)
{
    // Example: "a; b;;c" gives "a", "b", "c": blanks and tabs around each id are trimmed and empty
    // pieces are dropped.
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

// The desktop entry's escapes for string values.
std::string unescapeString(const std::string& value)
{
    // Example: a\sb becomes "a b"; an unknown escape such as \% keeps its backslash, and a
    // backslash at the very end is copied as is.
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

}  // namespace

MimeApplications::MimeApplications()
{
    g_gatherings.fetch_add(1, std::memory_order_relaxed);
    if (auto data = xdg::DataHome(); !data.empty())
        applications_.push_back(scanApplications(data + "/applications"));
    for (const auto& dir : xdg::DataDirs())
        applications_.push_back(scanApplications(dir + "/applications"));
    // The list folders in their order; the last ones are the application folders.
    if (auto home = xdg::ConfigHome(); !home.empty())
        listFolders_.push_back({home, nullptr});
    for (const auto& dir : xdg::ConfigDirs())
        listFolders_.push_back({dir, nullptr});
    // Pointers into applications_ are taken only after it is filled; growing it afterwards could
    // reallocate and leave them dangling.
    for (const auto& folder : applications_)
        listFolders_.push_back({folder.path, &folder});
    desktops_ = xdg::CurrentDesktops();
}

long MimeApplications::Gatherings()
{
    return g_gatherings.load(std::memory_order_relaxed);
}

MimeApplications::ApplicationFolder MimeApplications::scanApplications(const std::string& path)
{
    namespace fs = std::filesystem;
    ApplicationFolder folder{path, {}};
    std::error_code ec;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    std::vector<std::string> relative;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Entries of depth 0 to 4 are looked at; deeper ones are skipped and not descended into.
        if (it.depth() > kMaxApplicationDepth) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = it->path().filename().string();
        std::error_code kind;
        // The name must be longer than ".desktop" itself; is_regular_file follows links, and an
        // error counts as not a file.
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0 && it->is_regular_file(kind))
            relative.push_back(it->path().lexically_relative(path).string());
    }
    // "kde-foo.desktop" and "kde/foo.desktop" share an id: the first in byte order
    // (the one at the top) wins, whatever order the folder lists them in.
    std::sort(relative.begin(), relative.end());
    // emplace keeps the first path for each id, so after the sort kde-foo.desktop beats
    // kde/foo.desktop, since '-' (0x2D) sorts before '/' (0x2F).
    for (const std::string& file : relative) {
        std::string id = file;
        std::replace(id.begin(), id.end(), '/', '-');
        folder.files.emplace(id, path + "/" + file);
    }
    return folder;
}

std::optional<IniFile> MimeApplications::DesktopFile(const std::string& id) const
{
    // Only the first folder holding the id decides: an unreadable, group-less or hidden file there
    // gives nullopt without trying later folders.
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

std::vector<std::string> MimeApplications::Associated(const std::string& mimeType) const
{
    std::vector<std::string> result;
    // Ids that no later step may add: those a list removed, and every id of an application folder
    // already passed.
    std::set<std::string> settled;
    const auto add = [&](const std::string& id) {
        if (!settled.count(id) && !contains(result, id))
            result.push_back(id);
    };
    for (const auto& [path, applications] : listFolders_) {
        // Additions come before this list's removals, so a list that names an id in both keeps it;
        // the removal binds only later folders.
        if (const auto list = readIni(path + "/mimeapps.list")) {
            for (const auto& id : idList(list->Value("Added Associations", mimeType)))
                add(id);
            for (const auto& id : idList(list->Value("Removed Associations", mimeType)))
                settled.insert(id);
        }
        if (!applications)
            continue;
        // A folder's own files are added before its ids are settled, so they appear unless an
        // earlier folder removed or settled them.
        for (const auto& id : listing(*applications, mimeType))
            add(id);
        for (const auto& [id, file] : applications->files)
            settled.insert(id);
    }
    return result;
}

std::optional<std::string> MimeApplications::DefaultApplication(const std::string& mimeType) const
{
    const std::vector<std::string> associated = Associated(mimeType);
    for (const auto& [path, applications] : listFolders_) {
        std::vector<std::string> files;
        // Example with desktops_ {"GNOME"}: a folder's GNOME-mimeapps.list is read before its
        // mimeapps.list, then the next folder's pair follows.
        for (const auto& desktop : desktops_)
            files.push_back(path + "/" + desktop + "-mimeapps.list");
        files.push_back(path + "/mimeapps.list");
        for (const auto& name : files) {
            const auto list = readIni(name);
            if (!list)
                continue;
            for (const auto& id : idList(list->Value("Default Applications", mimeType))) {
                // An entry naming an unassociated or uninstalled id is passed over for the next
                // one.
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

std::optional<std::string> MimeApplications::ExecLine(const std::string& id) const
{
    const auto file = DesktopFile(id);
    if (!file)
        return std::nullopt;
    const auto exec = file->Value("Desktop Entry", "Exec");
    if (!exec || exec->empty())
        return std::nullopt;
    return unescapeString(*exec);
}

std::vector<std::string> MimeApplications::listing(const ApplicationFolder& folder, const std::string& mimeType)
{
    std::vector<std::string> ids;
    // A folder with a cache is answered from the cache alone, even when the type is missing there;
    // desktop files are read only where no cache exists.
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
            // ASCII case is ignored, so "Text/HTML" matches "text/html"; the break adds each id
            // once.
            if (lower(type) == lower(mimeType)) {
                ids.push_back(id);
                break;
            }
        }
    }
    return ids;
}

}  // namespace platform
