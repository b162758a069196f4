/*
 * Two hand-written scanners turn command text into argument vectors one character at a time, with
 * no shell involved. SplitCommandLine counts runs of backslashes to decide whether a following
 * quote is literal or toggles grouping. ExpandExecLine puts the target in place of the first file
 * or URL field code outside quotes, and drops words that were made only of vanished codes.
 */
#include "platform/os/CommandLine.h"

namespace platform {

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A whole run of backslashes is consumed so its parity can be checked: three backslashes
        // then a quote give one backslash and a literal quote, four give two backslashes and a
        // grouping quote.
        if (c == '\\') {
            std::size_t count = 0;
            while (i < line.size() && line[i] == '\\') {
                ++count;
                ++i;
            }
            inWord = true;
            if (i < line.size() && line[i] == '"') {
                word.append(count / 2, '\\');
                if (count % 2 == 1)
                    word += '"';
                else
                    quoted = !quoted;
            } else {
                word.append(count, '\\');
                --i;  // the loop's step brings us back to the character after them
            }
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            // Marking the word as started here means a bare "" pair still produces an empty
            // argument.
            inWord = true;
            continue;
        }
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::optional<std::vector<std::string>> ExpandExecLine(std::string_view line, std::string_view target,
                                                       bool& placeholderUsed)
{
    placeholderUsed = false;
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;      // something (even "") was written for this word
    bool onlyDropped = true;  // the word so far consists of vanished field codes only
    bool quoted = false;

    // A word is kept unless it was touched only by vanished field codes, so a quoted "" survives
    // as an empty argument while a lone %i disappears.
    auto endWord = [&] {
        if (inWord && !(onlyDropped && word.empty()))
            words.push_back(word);
        word.clear();
        inWord = false;
        onlyDropped = true;
    };

    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a percent sign is copied as it stands, so no field code is ever expanded
        // there.
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size()
                       && (line[i + 1] == '"' || line[i + 1] == '`' || line[i + 1] == '$' || line[i + 1] == '\\')) {
                word += line[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            inWord = true;
            onlyDropped = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            endWord();
            continue;
        }
        inWord = true;
        if (c != '%') {
            word += c;
            onlyDropped = false;
            continue;
        }
        if (i + 1 == line.size())
            continue;  // a lone "%" at the end is a broken code: drop it
        const char code = line[++i];
        if (code == '%') {
            word += '%';
            onlyDropped = false;
        } else if ((code == 'u' || code == 'U' || code == 'f' || code == 'F') && !placeholderUsed) {
            word += target;
            placeholderUsed = true;
            onlyDropped = false;
        }
        // every other code vanishes
    }
    if (quoted)
        return std::nullopt;
    endWord();
    // A line with no words, or whose first word is empty (such as a leading quoted ""), has no
    // program name.
    if (words.empty() || words.front().empty())
        return std::nullopt;
    return words;
}

}  // namespace platform
