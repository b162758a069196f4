#pragma once
// One media command string taken apart. Produced by ParseMciCommand; the session
// carries it out.

#include <string>

namespace platform::mci {

enum class MciVerb { Open, Play, Stop, Close, Status };

struct MciCommand {
    MciVerb verb = MciVerb::Open;
    std::string device;      // play/stop/close/status: the alias (as written)
    std::string type;        // open: device type, lower case ("" until told)
    std::string file;        // open: the file, exactly as written
    std::string alias;       // open: the alias as written; the file name when none given
    std::string statusItem;  // status: the item asked for, lower case
};

// Takes a command string apart. Returns 0 and fills *command, or an error code
// (unknown command or keyword, missing argument, unmatched quote, no device type).
unsigned ParseMciCommand(const std::string& text, MciCommand* command);

}  // namespace platform::mci
