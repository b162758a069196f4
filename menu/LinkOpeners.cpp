/*
 * Builds the real openers: each lambda passes its arguments unchanged to the platform's address
 * opener or mail-command starter.
 */
#include "menu/LinkOpeners.h"

#include "platform/os/Shell.h"

namespace menu {

LinkOpeners DefaultLinkOpeners()
{
    return {[](const std::string& address) { return platform::OpenAddress(address); },
            [](const std::string& execLine, const std::string& address) {
                return platform::RunMailCommand(execLine, address);
            }};
}

}  // namespace menu
