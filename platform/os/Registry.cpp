/*
 * Maps a few registry-style key names onto MimeApplications queries. DefaultValue picks the case
 * and creates the MimeApplications snapshot on first need through database(). QueryValue copies
 * that answer into a caller's buffer by the registry's size rules, and each free function uses a
 * new RegistryKeys, so every call reads the lists afresh.
 */
#include "platform/os/Registry.h"

#include "platform/os/AsciiCase.h"
#include "platform/os/MimeApplications.h"

#include <cstring>

namespace platform {
namespace {

constexpr const char* kOpenCommand = "\\shell\\open\\command";

bool endsWithNoCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && EqualIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

RegistryKeys::RegistryKeys() = default;
RegistryKeys::~RegistryKeys() = default;

const MimeApplications& RegistryKeys::database() const
{
    if (!database_)
        database_ = std::make_unique<MimeApplications>();
    return *database_;
}

std::optional<std::string> RegistryKeys::DefaultValue(const std::string& subKey) const
{
    const bool html = EqualIgnoringAsciiCase(subKey, ".htm") || EqualIgnoringAsciiCase(subKey, ".html");
    // The mailto key also ends in the command suffix, so it is tested first and answered through
    // the mailto handler rather than as an id.
    const bool mail = EqualIgnoringAsciiCase(subKey, std::string("mailto") + kOpenCommand);
    if (!html && !mail && !endsWithNoCase(subKey, kOpenCommand))
        return std::nullopt;
    const MimeApplications& database = this->database();
    if (html)
        return database.DefaultApplication("text/html");
    if (mail) {
        const auto id = database.DefaultApplication("x-scheme-handler/mailto");
        return id ? database.ExecLine(*id) : std::nullopt;
    }
    // Example: "browser.desktop\shell\open\command" leaves the id "browser.desktop", in the case
    // the caller gave.
    const std::string id = subKey.substr(0, subKey.size() - std::strlen(kOpenCommand));
    return database.ExecLine(id);
}

std::optional<std::string> RegQueryDefaultValue(const std::string& subKey)
{
    return RegistryKeys().DefaultValue(subKey);
}

long RegQueryValue(const std::string& subKey, char* value, long* size)
{
    return RegistryKeys().QueryValue(subKey, value, size);
}

long RegistryKeys::QueryValue(const std::string& subKey, char* value, long* size) const
{
    const auto found = DefaultValue(subKey);
    const long capacity = size ? *size : 0;
    if (value && capacity > 0)
        value[0] = '\0';
    if (!found) {
        if (size)
            *size = 0;
        return kRegFileNotFound;
    }
    // Example: "abc" needs 4 bytes; with *size 3 the buffer holds "" and *size becomes 4 with
    // kRegMoreData.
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
