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
// Key names compare without regard to case, as registry keys do. The applications
// are found as MimeApplications.h describes.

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
