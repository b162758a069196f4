#pragma once
// The process's media command session: the table of open devices by alias and the
// log of commands sent. One lock guards both and is held for a whole command, so
// commands from many threads are carried out one at a time, each completely, and the
// log shows them in the order they took effect.

#include "platform/os/Mci.h"
#include "platform/os/MciCommand.h"
#include "platform/os/MciDevice.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform::mci {

class MciSession {
public:
    static MciSession& Instance();

    unsigned Send(const std::string& command, std::string* returnText);

    // Closes every device without logging anything.
    void CloseAll();
    // Chooses the device made by later opens; closes every device and clears the log.
    void SetRecording(bool on);

    std::vector<SentCommand> Log() const;
    void ClearLog();

private:
    MciSession() = default;

    unsigned Carry(const MciCommand& command, std::string* answer);
    unsigned Open(const MciCommand& command);
    std::unique_ptr<MciDevice> MakeDevice(const std::string& type) const;
    void TellOfMissingFile(const std::string& name);
    // Something of that name is there, but it is no song we could read: `what` says
    // what ("is a folder", "cannot be read: Permission denied"). Once per name too.
    void TellOfUnusableFile(const std::string& name, const std::string& what);

    static constexpr std::size_t kLogLimit = 10000;

    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<MciDevice>> devices_;  // key: alias in lower case
    bool recording_ = false;
    std::deque<SentCommand> log_;
    std::set<std::string> missingToldOf_;  // file names as the commands gave them
};

}  // namespace platform::mci
