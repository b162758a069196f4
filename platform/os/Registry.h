#pragma once
// Read-only stand-in for the file-type and protocol keys under HKEY_CLASSES_ROOT,
// answered from the freedesktop defaults:
//
//   ".htm" (and ".html")          -> the desktop-file id of the default application
//                                    for text/html, e.g. "browser.desktop"
//   "<id>\shell\open\command"     -> the Exec line of that desktop file
//   "mailto\shell\open\command"   -> the Exec line of the default application for
//                                    x-scheme-handler/mailto
//
// The default application is found by the freedesktop rules for MIME applications:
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
// ("kde/foo.desktop" is "kde-foo.desktop"). Key names compare without regard to
// case, as registry keys do. Exec lines are returned with the desktop file's string
// escapes (\s, \n, \t, \r, \\) already decoded, ready for the Exec quoting rules.

#include <optional>
#include <string>

namespace platform {

constexpr long kRegSuccess = 0;       // ERROR_SUCCESS
constexpr long kRegFileNotFound = 2;  // ERROR_FILE_NOT_FOUND: no such key or value
constexpr long kRegMoreData = 234;    // ERROR_MORE_DATA: the caller's buffer is too small

// The default value of `subKey`, or nullopt when the key or its value is missing.
std::optional<std::string> RegQueryDefaultValue(const std::string& subKey);

// The C-like form the link code calls. `*size` is the buffer's size in bytes on
// entry (terminator included) and the bytes stored (terminator included) on
// return. A value that does not fit is refused with kRegMoreData: `value` becomes
// empty and `*size` the size that would be needed. A missing key gives
// kRegFileNotFound and an empty `value`. A null `value` asks only for the size.
long RegQueryValue(const std::string& subKey, char* value, long* size);

}  // namespace platform
