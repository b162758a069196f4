#pragma once
// The applications the desktop opens a MIME type or a URL scheme with, found by the
// freedesktop rules for MIME applications, as `xdg-mime query default` finds them:
//   - the list files, in order: $XDG_CONFIG_HOME, each $XDG_CONFIG_DIRS,
//     $XDG_DATA_HOME/applications, each $XDG_DATA_DIRS/applications; in each folder
//     "<desktop>-mimeapps.list" for each name of $XDG_CURRENT_DESKTOP (lower case)
//     before the plain mimeapps.list;
//   - the applications associated with a type: folder by folder, the plain list's
//     [Added Associations] and [Removed Associations] (a removal hides that
//     application from every later folder), then in an applications folder the
//     desktop files that list the type (its mimeinfo.cache, or their MimeType lines
//     where it has none); a desktop file settles its id for every later folder;
//   - the default: the first [Default Applications] entry, in list order, that names
//     an installed desktop file associated with the type; with none, the most
//     preferred associated application that is installed.
// A desktop file is installed when the first file of its id (in $XDG_DATA_HOME/
// applications, then each $XDG_DATA_DIRS/applications) has a [Desktop Entry] group
// and is not Hidden; a file in a subfolder has the subfolder in its id
// ("kde/foo.desktop" is "kde-foo.desktop"). Exec lines are returned with the
// desktop file's string escapes (\s, \n, \t, \r, \\) already decoded, ready for
// the Exec quoting rules.

#include "platform/os/IniFile.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Everything the rules read, gathered when it is made: one per question, so the next
// question sees the lists as they are then.
class MimeApplications {
public:
    MimeApplications();
    MimeApplications(const MimeApplications&) = delete;  // the list folders point into it
    MimeApplications& operator=(const MimeApplications&) = delete;

    // The default application of a type: in every list file in order (the desktop-
    // specific ones of a folder before its plain one), the first [Default
    // Applications] entry that names an installed desktop file associated with the
    // type; with none, the most preferred associated application that is installed.
    std::optional<std::string> DefaultApplication(const std::string& mimeType) const;
    // The Exec line of the installed desktop file `id`, escapes decoded; nullopt when
    // it is not installed or has no Exec line.
    std::optional<std::string> ExecLine(const std::string& id) const;

    // How many times this process has gathered the lists and desktop files: for tests
    // that hold a caller to one gathering for the questions that belong together.
    static long Gatherings();

private:
    // One folder of installed applications ($XDG_DATA_HOME/applications, then each
    // $XDG_DATA_DIRS/applications) with the desktop files under it by id: the path
    // below the folder with "/" turned into "-" ("kde/foo.desktop" is "kde-foo.desktop").
    struct ApplicationFolder {
        std::string path;
        std::map<std::string, std::string> files;  // id -> file
    };

    // The [Desktop Entry] group of an installed desktop file: the first file of that
    // id in the application folders' order, which hides every later one, also when it
    // is hidden itself (a user's Hidden=true copy uninstalls the system's).
    std::optional<IniFile> DesktopFile(const std::string& id) const;
    // The applications associated with a type, most preferred first. Folder by
    // folder in their order: the plain mimeapps.list's added associations (those not
    // removed before), its removed ones (which hide every later addition), then the
    // desktop files of an application folder that list the type (not removed before);
    // after an application folder, all its ids are settled, so lists and files in
    // later folders no longer change them.
    std::vector<std::string> Associated(const std::string& mimeType) const;
    static ApplicationFolder scanApplications(const std::string& path);
    // The ids of an application folder's desktop files that list the type: from the
    // folder's mimeinfo.cache, the index the desktop keeps of their MimeType lines, or
    // from the files themselves where no index was made (a user's own folder).
    static std::vector<std::string> listing(const ApplicationFolder& folder, const std::string& mimeType);

    std::vector<ApplicationFolder> applications_;
    std::vector<std::pair<std::string, const ApplicationFolder*>> listFolders_;
    std::vector<std::string> desktops_;
};

}  // namespace platform
