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

#include <memory>
#include <optional>
#include <string>

namespace platform {

class MimeApplications;

constexpr long kRegSuccess = 0;       // ERROR_SUCCESS
constexpr long kRegFileNotFound = 2;  // ERROR_FILE_NOT_FOUND: no such key or value
constexpr long kRegMoreData = 234;    // ERROR_MORE_DATA: the caller's buffer is too small

// The keys as one look at the desktop's lists answers them. The lists and desktop
// files are gathered at the first question that needs them (a key outside the ones
// above needs none), and every later question to the same object is answered from
// that gathering: make one object for questions that belong together.
class RegistryKeys {
public:
    RegistryKeys();
    ~RegistryKeys();
    RegistryKeys(const RegistryKeys&) = delete;
    RegistryKeys& operator=(const RegistryKeys&) = delete;

    // The default value of `subKey`, or nullopt when the key or its value is missing.
    std::optional<std::string> DefaultValue(const std::string& subKey) const;
    // RegQueryValue below, answered by this object.
    long QueryValue(const std::string& subKey, char* value, long* size) const;

private:
    const MimeApplications& database() const;

    mutable std::unique_ptr<MimeApplications> database_;
};

// The default value of `subKey`, or nullopt when the key or its value is missing.
std::optional<std::string> RegQueryDefaultValue(const std::string& subKey);

// The C-like form the link code calls. `*size` is the buffer's size in bytes on
// entry (terminator included) and the bytes stored (terminator included) on
// return. A value that does not fit is refused with kRegMoreData: `value` becomes
// empty and `*size` the size that would be needed. A missing key gives
// kRegFileNotFound and an empty `value`. A null `value` asks only for the size.
// Each call takes a fresh look at the lists.
long RegQueryValue(const std::string& subKey, char* value, long* size);

}  // namespace platform
