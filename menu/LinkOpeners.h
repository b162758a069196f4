#pragma once
// How a link's target leaves the program: through the desktop's opener, or the
// user's registered mail program for a mail address.

#include <cstdint>
#include <functional>
#include <string>

namespace menu {

// How targets leave the program. Tests replace them to see what would be opened.
struct LinkOpeners {
    // Opens an address with the desktop's default program; the classic shell result.
    std::function<std::uint32_t(const std::string& address)> openAddress;
    // Starts the registered mail program's Exec line for a mail address.
    std::function<int(const std::string& execLine, const std::string& address)> startMail;
};
LinkOpeners DefaultLinkOpeners();

}  // namespace menu
