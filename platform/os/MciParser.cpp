// Parser of the media command strings. Words are split at blanks; double quotes
// group a word that holds blanks. The grammar is small on purpose: it is the part of
// the classic command language that the programs use, plus "status ... mode", which
// lets a caller (and a test) ask whether a device is playing.

#include "platform/os/MciCommand.h"

#include "platform/os/AsciiCase.h"
#include "platform/os/Mci.h"

#include <cstddef>
#include <vector>

namespace platform::mci {

namespace {

std::string Lower(const std::string& text)
{
    return AsciiLower(text);
}

// Carriage returns and newlines count as blanks, so a command read with its line ending still
// splits cleanly.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

unsigned SplitWords(const std::string& text, std::vector<std::string>* words)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a word only at its start; inside an unquoted word it is kept as a plain
        // character.
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos)
                return kErrUnmatchedQuote;
            // The quotes are dropped; "" gives an empty word, which the open, play, stop, close
            // and status checks then reject as a missing argument.
            word = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < text.size() && !IsBlank(text[i]))
                word += text[i++];
        }
        words->push_back(word);
    }
    return kOk;
}

// The device type that plays a file, told from its extension ("" when none does).
std::string TypeForFile(const std::string& file)
{
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    // A dot in a folder part is no extension: "songs.d/track" has none and gets no type.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    const std::string extension = Lower(file.substr(dot + 1));
    // Every sound extension listed here maps to the one device type.
    for (const char* known : {"mp3", "wav", "ogg", "flac"})
        if (extension == known)
            return "mpegvideo";
    return {};
}

unsigned ParseOpen(const std::vector<std::string>& words, MciCommand* command)
{
    if (words.size() < 2 || words[1].empty())
        return kErrMissingArgument;
    const std::string& element = words[1];
    // "mpegvideo!Ardw1.mp3" gives type "mpegvideo" and file "Ardw1.mp3"; the type part may be
    // empty, and then it is told from the extension.
    const std::size_t bang = element.find('!');
    if (bang != std::string::npos) {
        command->type = Lower(element.substr(0, bang));
        command->file = element.substr(bang + 1);
        if (command->file.empty())
            return kErrMissingArgument;
    } else {
        command->file = element;
    }
    // The words after the file come in keyword/value pairs; a later "type" overrides the part
    // before '!', and a repeated "alias" keeps the last one.
    for (std::size_t i = 2; i < words.size(); i += 2) {
        const std::string keyword = Lower(words[i]);
        if (keyword != "alias" && keyword != "type")
            return kErrUnknownKeyword;
        if (i + 1 >= words.size() || words[i + 1].empty())
            return kErrMissingArgument;
        if (keyword == "alias")
            command->alias = words[i + 1];
        else
            command->type = Lower(words[i + 1]);
    }
    if (command->type.empty()) {
        command->type = TypeForFile(command->file);
        if (command->type.empty())
            return kErrNoTypeForFile;
    }
    // Without an alias the file name as written names the device, so a later "play Ardw1.mp3"
    // finds it.
    if (command->alias.empty())
        command->alias = command->file;
    return kOk;
}

}  // namespace

unsigned ParseMciCommand(const std::string& text, MciCommand* command)
{
    *command = MciCommand{};
    std::vector<std::string> words;
    if (const unsigned error = SplitWords(text, &words))
        return error;
    if (words.empty())
        return kErrUnknownCommand;

    const std::string verb = Lower(words[0]);
    if (verb == "open") {
        command->verb = MciVerb::Open;
        return ParseOpen(words, command);
    }
    if (verb == "play")
        command->verb = MciVerb::Play;
    else if (verb == "stop")
        command->verb = MciVerb::Stop;
    else if (verb == "close")
        command->verb = MciVerb::Close;
    else if (verb == "status")
        command->verb = MciVerb::Status;
    else
        return kErrUnknownCommand;

    if (words.size() < 2 || words[1].empty())
        return kErrMissingArgument;
    // Kept as written; the session compares aliases in lower case.
    command->device = words[1];
    if (command->verb == MciVerb::Status) {
        if (words.size() < 3)
            return kErrMissingArgument;
        command->statusItem = Lower(words[2]);
        // "status NAME mode" is the only status form; any other item or an extra word is rejected.
        if (command->statusItem != "mode" || words.size() > 3)
            return kErrUnknownKeyword;
        return kOk;
    }
    // Play, stop and close take exactly the device name.
    return words.size() > 2 ? kErrUnknownKeyword : kOk;
}

}  // namespace platform::mci
