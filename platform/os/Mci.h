#pragma once
// The media command interface: songs are played by sending short command strings
// such as "open mpegvideo!Ardw1.mp3 alias Mp3" and "play Mp3". This header is the
// whole contract; the parser, the alias table and the devices behind it are details.
//
// Commands (verbs, keywords, device types and aliases are case-insensitive; words
// are separated by blanks, and a word may be put in double quotes to hold blanks):
//   open TYPE!FILE [alias NAME]      open FILE type TYPE [alias NAME]
//   open FILE [alias NAME]           (type told from the file's extension)
//   play NAME    stop NAME    close NAME    status NAME mode   ("playing"/"stopped")
// Without an alias, an open device is named by its file name. The one device type is
// "mpegvideo": it plays MP3 (and other sound) files through SDL2_mixer. A bare or
// relative FILE is looked for from the current folder, in any letter case
// (FindFileIgnoringCase: "Ardw1.mp3" plays "ARDW1.MP3"). A FILE that is not there
// fails the open and is named on standard error, with the folder looked in: once per
// name in a process.
//
// Playback: "play" returns at once and the sound plays on in the background until it
// ends, until its device is stopped or closed, or until another device plays (there
// is one sound output).
// The sound output is started by the first open of a playable file, not at program
// start, and it is stopped only by Shutdown(), so a song plays on while the program
// closes its windows.
//
// Thread safety: every function may be called from any thread at any time. Commands
// are carried out one at a time in the order they arrive.

#include <string>
#include <vector>

namespace platform::mci {

// Results of SendString. 0 is success; ErrorString gives each code's text.
inline constexpr unsigned kOk = 0;
inline constexpr unsigned kErrUnknownCommand = 257;
inline constexpr unsigned kErrUnknownKeyword = 259;
inline constexpr unsigned kErrDeviceNotOpen = 263;
inline constexpr unsigned kErrUnknownDeviceType = 266;
inline constexpr unsigned kErrNoTypeForFile = 268;
inline constexpr unsigned kErrMissingArgument = 274;
inline constexpr unsigned kErrFileUnplayable = 275;
inline constexpr unsigned kErrDeviceUnavailable = 281;
inline constexpr unsigned kErrDuplicateAlias = 289;
inline constexpr unsigned kErrUnmatchedQuote = 292;

// Carries out one command. Returns 0 or an error code; *returnText (when given)
// receives the command's answer ("status" answers the mode; others answer "").
unsigned SendString(const std::string& command, std::string* returnText = nullptr);

// The text that explains a result code; "" for a code that is not one of ours.
std::string ErrorString(unsigned code);

// Loads the sound library and starts SDL audio on the output's own thread, and returns
// at once; the audio device stays closed. A program calls it once it is up, so that
// its first song does not wait for the loading. Commands sent meanwhile wait for it.
void Prepare();

// Closes every device and stops the sound output. Call it once at the very end of the
// program; it is also registered to run at process exit once sound has been started.
// Sending commands afterwards works again (the output restarts on demand).
void Shutdown();

// ---- Test seam -------------------------------------------------------------------
// Globals: the media commands are strings sent to the process's one command
// interface, with no object of ours in between to hand a device to.

// On: devices opened from now on record what they are told instead of making sound
// (no file is read, every file is playable unless named by SetUnplayableFiles).
// Either way the call closes every open device, clears the sent commands and forgets
// the unplayable names, so a test starts from the state of a fresh process.
void UseRecordingDevice(bool on);

// Every command string given to SendString, in the order carried out, whatever the
// device and whether it succeeded. Kept for the last 10,000 commands.
struct SentCommand {
    std::string command;
    unsigned result = kOk;
};
std::vector<std::string> SentCommands();
std::vector<SentCommand> SentCommandLog();
void ClearSentCommands();

// Recording device: the file it is playing now ("" when silent). Like the real output
// it plays one file at a time: a play replaces what played, stop and close end it.
std::string RecordedNowPlaying();
// Recording device: files whose open fails with kErrFileUnplayable (exact names).
void SetUnplayableFiles(const std::vector<std::string>& fileNames);

}  // namespace platform::mci
