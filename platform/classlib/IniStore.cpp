#include "platform/classlib/IniStore.h"

#include "platform/os/FileAccess.h"
#include "platform/os/IniFile.h"
#include "platform/os/SaveFailures.h"
#include "platform/os/SettingsFolder.h"

#include <charconv>

namespace platform {
namespace {

// "Sectors" must be a plain decimal number; anything else means no list.
int parseCount(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return 0;
    int count = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, error] = std::from_chars(first, last, count);
    if (error != std::errc() || end != last || count < 0 || count > IniStore::kMaxSectors)
        return 0;
    return count;
}

IniStore::Sector parseSector(const std::string& value)
{
    IniStore::Sector sector;
    const auto first = value.find(',');
    sector.family = value.substr(0, first);
    if (first == std::string::npos)
        return sector;
    const auto second = value.find(',', first + 1);
    sector.item = value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos)
        sector.type = value.substr(second + 1);
    return sector;
}

std::string sectorKey(std::size_t number)
{
    return std::string(IniStore::kCountKey) + "_" + std::to_string(number);
}

}  // namespace

void IniStore::Setup(const std::string& fileName)
{
    fileName_ = fileName;
    path_ = SettingsFilePath(fileName);
    inSettingsFolder_ = fileName.find('/') == std::string::npos;
    sectors_.clear();
    setUp_ = true;
    leaveFileAlone_ = false;
    unreadBecause_.clear();
    if (path_.empty()) {
        leaveFileAlone_ = true;
        unreadBecause_ = "no home folder is known to keep settings in";
        return;
    }

    std::string bytes;
    switch (ReadWholeFile(path_, bytes, kMaxFileSize, &unreadBecause_)) {
    case ReadStatus::Missing:
        return;
    case ReadStatus::Failed:
        leaveFileAlone_ = true;
        return;
    case ReadStatus::Ok:
        break;
    }
    IniFile file;
    file.Parse(bytes);
    const int count = parseCount(file.Value(kSection, kCountKey));
    sectors_.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i)
        sectors_.push_back(parseSector(file.Value(kSection, sectorKey(static_cast<std::size_t>(i))).value_or("")));
}

void IniStore::FlushHook()
{
}

void IniStore::Teardown()
{
    if (!setUp_)
        return;
    setUp_ = false;
    const std::vector<Sector> sectors = std::move(sectors_);
    sectors_.clear();
    const std::string shownName = path_.empty() ? fileName_ : path_;
    if (leaveFileAlone_) {
        SayNotSaved(shownName, unreadBecause_);
        return;
    }

    // Read the file again: whatever the user or another copy of the program put
    // into it while we ran is theirs and stays.
    std::string before;
    std::string failure;
    if (ReadWholeFile(path_, before, kMaxFileSize, &failure) == ReadStatus::Failed) {
        SayNotSaved(path_, failure);
        return;
    }
    IniFile file;
    file.Parse(before);
    file.SetValue(kSection, kCountKey, std::to_string(sectors.size()));
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const Sector& s = sectors[i];
        file.SetValue(kSection, sectorKey(i + 1), s.family + "," + s.item + "," + s.type);
    }
    const std::string after = file.Serialize();
    if (after == before)
        return;
    // The settings folder is made on the first write, as the drag setting makes it;
    // one that cannot be made is a file that cannot be written. A folder the
    // caller named is the caller's to make.
    if ((inSettingsFolder_ && !MakeFolders(FolderOf(path_), &failure)) ||
        !WriteFileAtomically(path_, after, &failure))
        SayNotSaved(path_, failure);
}

}  // namespace platform
