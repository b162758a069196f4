// Texts of the media command results. They are written for a person reading a log or
// a message box: what went wrong and what to check.

#include "platform/os/Mci.h"

namespace platform::mci {

// Looks the code up in a switch over the result constants of Mci.h and returns the text for it;
// any other code, such as a device's own error number, falls to the default and gets "".
std::string ErrorString(unsigned code)
{
    switch (code) {
    case kOk:
        // Success has a text too, so a caller may show the text of any result without testing for
        // 0 first.
        return "The command was carried out.";
    case kErrUnknownCommand:
        return "The media command is not recognised. Check the first word of the command.";
    case kErrUnknownKeyword:
        return "The command holds a word the device does not understand.";
    case kErrDeviceNotOpen:
        return "No media device is open under the given name. Open the device first, or check the name.";
    case kErrUnknownDeviceType:
        return "The device type is not known to the media system.";
    case kErrNoTypeForFile:
        return "The device type cannot be told from the file name. Name the device type in the command.";
    case kErrMissingArgument:
        return "The command is missing a required part.";
    case kErrFileUnplayable:
        return "The file cannot be opened or played. Check that it exists and holds sound the device can play.";
    case kErrDeviceUnavailable:
        return "The sound output could not be started. Check that a sound device is present and free.";
    case kErrDuplicateAlias:
        return "The name is already in use by an open device. Choose another alias or close that device first.";
    case kErrUnmatchedQuote:
        return "The command holds a quotation mark without its closing partner.";
    // An empty string here is the sign that the code is not one of the listed results.
    default:
        return {};
    }
}

}  // namespace platform::mci
