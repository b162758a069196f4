#include "platform/os/Registry.h"

#include "platform/os/FileNameCase.h"
#include "platform/os/MimeApplications.h"

#include <cstring>

namespace platform {
namespace {

constexpr const char* kOpenCommand = "\\shell\\open\\command";

bool endsWithNoCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && SameNameIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

std::optional<std::string> RegQueryDefaultValue(const std::string& subKey)
{
    const bool html = SameNameIgnoringCase(subKey, ".htm") || SameNameIgnoringCase(subKey, ".html");
    const bool mail = SameNameIgnoringCase(subKey, std::string("mailto") + kOpenCommand);
    if (!html && !mail && !endsWithNoCase(subKey, kOpenCommand))
        return std::nullopt;
    const MimeApplications database;
    if (html)
        return database.DefaultApplication("text/html");
    if (mail) {
        const auto id = database.DefaultApplication("x-scheme-handler/mailto");
        return id ? database.ExecLine(*id) : std::nullopt;
    }
    const std::string id = subKey.substr(0, subKey.size() - std::strlen(kOpenCommand));
    return database.ExecLine(id);
}

long RegQueryValue(const std::string& subKey, char* value, long* size)
{
    const auto found = RegQueryDefaultValue(subKey);
    const long capacity = size ? *size : 0;
    if (value && capacity > 0)
        value[0] = '\0';
    if (!found) {
        if (size)
            *size = 0;
        return kRegFileNotFound;
    }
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
