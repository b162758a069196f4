#include "platform/os/MciSession.h"

#include "platform/os/CurrentFolder.h"
#include "platform/os/RecordingDevice.h"
#include "platform/os/SdlAudioDevice.h"
#include "platform/os/SongsFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace platform::mci {

namespace {

std::string AliasKey(std::string alias)
{
    std::transform(alias.begin(), alias.end(), alias.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return alias;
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
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
        TellOfMissingFile(command.file);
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
