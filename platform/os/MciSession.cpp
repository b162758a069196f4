#include "platform/os/MciSession.h"

#include "platform/os/AsciiCase.h"
#include "platform/os/CurrentFolder.h"
#include "platform/os/RecordingDevice.h"
#include "platform/os/SdlAudioDevice.h"
#include "platform/os/SongsFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace platform::mci {

namespace {

std::string AliasKey(const std::string& alias)
{
    return AsciiLower(alias);
}

// Nothing when `file` is a file we can read; else what is wrong with it, or "" when
// nothing of that name is there at all.
std::optional<std::string> whatIsWrongWith(const std::string& file)
{
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0)
        return std::string();
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::string("cannot be read: ") + std::strerror(errno);
    const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    ::close(fd);
    if (folder)
        return std::string("is a folder");
    return std::nullopt;
}

}  // namespace

MciSession& MciSession::Instance()
{
    static MciSession session;
    return session;
}

unsigned MciSession::Send(const std::string& command, std::string* returnText)
{
    std::lock_guard lock(mutex_);
    std::string answer;
    MciCommand parsed;
    unsigned result = ParseMciCommand(command, &parsed);
    if (result == kOk)
        result = Carry(parsed, &answer);
    if (returnText)
        *returnText = answer;
    log_.push_back({command, result});
    if (log_.size() > kLogLimit)
        log_.pop_front();
    return result;
}

unsigned MciSession::Carry(const MciCommand& command, std::string* answer)
{
    if (command.verb == MciVerb::Open)
        return Open(command);

    const auto found = devices_.find(AliasKey(command.device));
    if (found == devices_.end())
        return kErrDeviceNotOpen;
    MciDevice& device = *found->second;
    switch (command.verb) {
    case MciVerb::Play:
        return device.Play();
    case MciVerb::Stop:
        return device.Stop();
    case MciVerb::Close:
        device.Close();
        devices_.erase(found);
        return kOk;
    case MciVerb::Status:
        *answer = device.IsPlaying() ? "playing" : "stopped";
        return kOk;
    case MciVerb::Open:
        break;
    }
    return kErrUnknownCommand;
}

unsigned MciSession::Open(const MciCommand& command)
{
    const std::string key = AliasKey(command.alias);
    if (devices_.count(key))
        return kErrDuplicateAlias;
    std::unique_ptr<MciDevice> device = MakeDevice(command.type);
    if (!device)
        return kErrUnknownDeviceType;
    // The pages name their songs as the original disc did, in whatever letter case;
    // the device gets the file that is really there, in the current folder or else
    // the installed songs folder.
    const std::string file = FindBareFile(command.file);
    if (const auto unusable = whatIsWrongWith(file)) {
        if (unusable->empty())
            TellOfMissingFile(command.file);
        else
            TellOfUnusableFile(!file.empty() && file.front() == '/' ? file : command.file, *unusable);
    }
    if (const unsigned error = device->Open(file))
        return error;
    devices_.emplace(key, std::move(device));
    return kOk;
}

std::unique_ptr<MciDevice> MciSession::MakeDevice(const std::string& type) const
{
    if (type != "mpegvideo")
        return nullptr;
    if (recording_)
        return std::make_unique<RecordingDevice>();
    return std::make_unique<SdlAudioDevice>();
}

// A missing song fails in silence, as the pages want it; a book started from the wrong
// folder would then be silent without a word. Standard error (the terminal, or the
// session's log) learns which file was looked for where: once per name, as every Play
// of a page asks again.
void MciSession::TellOfMissingFile(const std::string& name)
{
    if (!missingToldOf_.insert(name).second)
        return;
    if (!name.empty() && name.front() == '/') {
        std::fprintf(stderr, "%s: song file \"%s\" not found\n", program_invocation_short_name, name.c_str());
        return;
    }
    const std::string folder = CurrentFolder();
    std::string where = folder.empty() ? ": the current folder is gone" : " in the current folder " + folder;
    const std::string songs = name.find('/') == std::string::npos ? SongsFolder() : std::string();
    if (!songs.empty())
        where += (folder.empty() ? ", nor in the songs folder " : " nor in the songs folder ") + songs;
    std::fprintf(stderr, "%s: song file \"%s\" not found%s\n", program_invocation_short_name, name.c_str(),
                 where.c_str());
}

void MciSession::TellOfUnusableFile(const std::string& name, const std::string& what)
{
    if (!missingToldOf_.insert(name).second)
        return;
    const std::string folder = CurrentFolder();
    if (!name.empty() && name.front() == '/')
        std::fprintf(stderr, "%s: song file \"%s\" %s\n", program_invocation_short_name, name.c_str(), what.c_str());
    else
        std::fprintf(stderr, "%s: song file \"%s\" in the current folder %s %s\n", program_invocation_short_name,
                     name.c_str(), folder.c_str(), what.c_str());
}

void MciSession::CloseAll()
{
    std::lock_guard lock(mutex_);
    devices_.clear();  // each device closes itself as it goes
}

void MciSession::SetRecording(bool on)
{
    std::lock_guard lock(mutex_);
    devices_.clear();
    log_.clear();
    recording_ = on;
}

std::vector<SentCommand> MciSession::Log() const
{
    std::lock_guard lock(mutex_);
    return {log_.begin(), log_.end()};
}

void MciSession::ClearLog()
{
    std::lock_guard lock(mutex_);
    log_.clear();
}

}  // namespace platform::mci
