#pragma once
// The class library's INI store: the program's settings file, named by bare file
// name and kept in the user's settings folder (SettingsFilePath: $XDG_CONFIG_HOME/
// quillery/, beside desktop.ini), never in the current folder, which is the song
// folder. The folder is made when the file is first written.
//
// The store keeps a list of "sectors" (family, item, type) as its own bookkeeping
// in the section "__Dont_Touch_Me__": an entry "Sectors" with their number and one
// entry "Sectors_1" .. "Sectors_N" each, holding "family,item,type". Setup reads the
// list; Teardown writes it back in the same form. Nothing else in the file belongs
// to the store, and nothing else is changed: other sections, comments, order and
// line endings stay as the user left them.
//
// Callers test no result: a file that cannot be read is never overwritten (we would
// lose what we could not read), and a write goes through a temporary file, so a
// failed write leaves the old file whole. A settings folder that is missing reads as
// a missing file; one that cannot be made or written is an unwritable file: nothing
// is written. A file not saved is named on standard error with the reason, once
// (SaveFailures.h).

#include <string>
#include <vector>

namespace platform {

class IniStore {
public:
    struct Sector {
        std::string family;
        std::string item;
        std::string type;
        bool operator==(const Sector&) const = default;
    };

    // The section and entry names of the bookkeeping.
    static constexpr const char* kSection = "__Dont_Touch_Me__";
    static constexpr const char* kCountKey = "Sectors";
    // A count above this is taken for damage rather than a real list: writing back
    // millions of entries would turn one bad byte into a huge file.
    static constexpr int kMaxSectors = 10000;
    // Files larger than this are not settings files; they are left alone.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    // Reads the sector list of `fileName` (resolved to its place now, so the file
    // written back is the one that was read).
    void Setup(const std::string& fileName);
    // A hook for derived stores; the library's own does nothing.
    virtual void FlushHook();
    // Writes the sector list back and forgets it.
    void Teardown();

    virtual ~IniStore() = default;

    const std::vector<Sector>& Sectors() const { return sectors_; }
    const std::string& FilePath() const { return path_; }

private:
    std::string fileName_;
    std::string path_;
    std::vector<Sector> sectors_;
    bool setUp_ = false;
    bool leaveFileAlone_ = false;  // the file exists but could not be read
    std::string unreadBecause_;    // and why
    bool inSettingsFolder_ = false;  // a bare name: the folder is ours to make
};

}  // namespace platform
