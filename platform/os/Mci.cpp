// The free functions of the media command interface, over the process's one session.

#include "platform/os/Mci.h"

#include "platform/os/MciSession.h"
#include "platform/os/RecordingDevice.h"
#include "platform/os/SdlMusicOutput.h"

namespace platform::mci {

unsigned SendString(const std::string& command, std::string* returnText)
{
    return MciSession::Instance().Send(command, returnText);
}

void Prepare()
{
    // The session first: the output's exit handler, registered when SDL starts, closes
    // the session's devices, so the session must be made before (and go after) it.
    MciSession::Instance();
    SdlMusicOutput::Instance().Prepare();
}

void Shutdown()
{
    // Devices first: their songs must be freed while the mixer still runs.
    MciSession::Instance().CloseAll();
    SdlMusicOutput::Instance().Shutdown();
}

void UseRecordingDevice(bool on)
{
    MciSession::Instance().SetRecording(on);
    RecordingDevice::Reset();
}

std::vector<std::string> SentCommands()
{
    std::vector<std::string> commands;
    for (const SentCommand& sent : MciSession::Instance().Log())
        commands.push_back(sent.command);
    return commands;
}

std::vector<SentCommand> SentCommandLog() { return MciSession::Instance().Log(); }

void ClearSentCommands() { MciSession::Instance().ClearLog(); }

std::string RecordedNowPlaying() { return RecordingDevice::NowPlaying(); }

void SetUnplayableFiles(const std::vector<std::string>& fileNames)
{
    RecordingDevice::SetUnplayable(fileNames);
}

}  // namespace platform::mci
