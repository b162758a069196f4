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
// Defaults come from the mimeapps.list files in the XDG order ($XDG_CONFIG_HOME,
// $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications, $XDG_DATA_DIRS/applications; in
// each folder a desktop-specific "<desktop>-mimeapps.list" before the plain one),
// section [Default Applications]: the first listed application whose desktop file
// is installed wins. Desktop files are looked up in $XDG_DATA_HOME/applications,
// then $XDG_DATA_DIRS/applications. Key names compare without regard to case, as
// registry keys do. Exec lines are returned with the desktop file's string escapes
// (\s, \n, \t, \r, \\) already decoded, ready for the Exec quoting rules.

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
