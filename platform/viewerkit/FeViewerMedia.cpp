// The viewer kit's media operation: song playback through media command strings.

#include "platform/viewerkit/FeViewer.h"

#include "platform/os/Mci.h"

#include <cstddef>

namespace platform {

namespace {

// The kit built its commands in a 128-byte buffer: whatever did not fit in 127
// characters was lost, and callers have always got that behaviour.
constexpr std::size_t kCommandCapacity = 127;

const char* const kAlias = "Mp3";

bool SendMediaCommand(std::string command)
{
    if (command.size() > kCommandCapacity)
        command.resize(kCommandCapacity);
    std::string returned;
    const unsigned code = mci::SendString(command, &returned);
    // The kit looks up the error text after every command; nobody reads it, and the
    // lookup is kept so a failing command costs what it always cost.
    const std::string errorText = mci::ErrorString(code);
    static_cast<void>(errorText);
    return code == mci::kOk;
}

std::string WithoutTrailingBlanks(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

unsigned char FeViewer::MEDIAAPI(const std::string& fileName, unsigned char action)
{
    bool lastSucceeded = false;
    switch (action) {
    case 1:
        SendMediaCommand("open mpegvideo!" + WithoutTrailingBlanks(fileName) + " alias " + kAlias);
        lastSucceeded = SendMediaCommand(std::string("play ") + kAlias);
        break;
    case 2:
        SendMediaCommand(std::string("stop ") + kAlias);
        lastSucceeded = SendMediaCommand(std::string("close ") + kAlias);
        break;
    default:
        break;
    }
    return lastSucceeded ? 1 : 0;
}

}  // namespace platform
