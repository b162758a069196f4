/*
 * Resolves a relative name under a folder one path component at a time, keeping each component's
 * exact spelling when it fits and otherwise choosing a folder entry that differs only in ASCII
 * case. Every component but the last must be a folder and the last must not be one; empty, "." and
 * ".." components pass only between folders. FindFileIgnoringCase hands back the name unchanged
 * when nothing fits.
 */
#include "platform/os/FileNameCase.h"

#include "platform/os/AsciiCase.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

bool isFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);  // follows links
}

// Something of that name is there and, followed through links, is of the kind asked.
bool fits(const fs::path& path, bool wantFolder)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        return false;
    return fs::is_directory(status) == wantFolder;
}

// The entry of `folder` that `part` names, by the rule in the header.
std::optional<std::string> findPart(const fs::path& folder, const std::string& part, bool wantFolder)
{
    // An exact match wins without listing the folder; otherwise the smallest fitting entry that
    // equals the part ignoring case is chosen, so "README" is preferred over "readme" when both
    // exist.
    if (fits(folder / part, wantFolder))
        return part;
    std::optional<std::string> best;
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec)
        return std::nullopt;
    for (const fs::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        // std::string compares as unsigned bytes: byte order, whatever the locale.
        if (!EqualIgnoringAsciiCase(name, part) || (best && !(name < *best)))
            continue;
        if (fits(entry.path(), wantFolder))
            best = std::move(name);
    }
    return best;
}

std::vector<std::string> splitParts(const std::string& name)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto slash = name.find('/', start);
        // Empty parts are kept, so "a//b" gives "a", "" and "b".
        parts.push_back(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

}  // namespace

std::string FindFileIgnoringCase(const std::string& name)
{
    return FindFileIgnoringCase(name, ".");
}

std::string FindFileIgnoringCase(const std::string& name, const std::string& folder)
{
    return FindExistingFileIgnoringCase(name, folder).value_or(name);
}

std::optional<std::string> FindExistingFileIgnoringCase(const std::string& name, const std::string& folder)
{
    // Absolute names and names ending in a slash are refused outright.
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return std::nullopt;
    const std::vector<std::string> parts = splitParts(name);
    fs::path at = folder.empty() ? fs::path(".") : fs::path(folder);
    std::string found;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        std::string chosen = part;
        if (part.empty() || part == "." || part == "..") {
            // An empty, "." or ".." part is kept as written, and only when it is not last and
            // leads to a folder.
            if (last || !isFolder(at / part))
                return std::nullopt;
        } else {
            const auto match = findPart(at, part, !last);
            if (!match)
                return std::nullopt;
            chosen = *match;
        }
        at /= chosen;
        if (i > 0)
            found += '/';
        found += chosen;
    }
    return found;
}

}  // namespace platform
