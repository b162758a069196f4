/*
 * Keeps an INI file as a list of lines, each holding its text and its own ending, and answers
 * every lookup and edit by scanning that list again. Parse splits the bytes at '\n' and moves a
 * '\r' before it into the line's ending, and Serialize joins text and endings back. findSection,
 * sectionEnd and findKey re-read each line through headerName and entryOf on every call, so lines_
 * and newline_ are the only state. SetValue and RemoveValue change, add or drop one line at a time
 * and leave every other line untouched.
 */
#include "platform/os/IniFile.h"

#include "platform/os/AsciiCase.h"

namespace platform {
namespace {

// The "not found" answer of findSection and findKey, tested by every public method.
constexpr std::size_t npos = std::string::npos;

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    // Only blanks and tabs are cut: "  a b\t" gives first 2 and last 4, so the view is "a b"; an
    // all-blank line gives an empty view.
    return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b)
{
    return EqualIgnoringAsciiCase(a, b);
}

// "[name]" -> name; anything else -> nullopt.
std::optional<std::string_view> headerName(std::string_view line)
{
    const std::string_view text = trim(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const auto close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Text after the first ']' is ignored, and blanks inside the brackets are cut: "[ Sound ] x"
    // names "Sound". A line with '[' but no ']' is no header.
    return trim(text.substr(1, close - 1));
}

bool isComment(std::string_view line)
{
    const std::string_view text = trim(line);
    return !text.empty() && (text.front() == ';' || text.front() == '#');
}

struct Entry {
    std::string_view key;
    std::string_view value;
    std::size_t valueStart = 0;  // where the value's text begins in the line
};

std::optional<Entry> entryOf(std::string_view line)
{
    // Comments and headers are ruled out first, so ";a=1" and "[a=b]" are never entries.
    if (isComment(line) || headerName(line))
        return std::nullopt;
    // The first '=' splits the line: "a=b=c" has key "a" and value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    Entry entry;
    entry.key = trim(line.substr(0, equals));
    if (entry.key.empty())
        return std::nullopt;
    entry.value = trim(line.substr(equals + 1));
    // For "Volume = 5", '=' is at 7 and the value starts at 9; when nothing follows '=',
    // valueStart is the line's end, so SetValue appends there.
    const auto start = line.find_first_not_of(" \t", equals + 1);
    entry.valueStart = start == std::string_view::npos ? line.size() : start;
    return entry;
}

}  // namespace

void IniFile::Parse(std::string_view bytes)
{
    lines_.clear();
    // Not `= "\n"`: GCC 12 at -O3 warns a false -Wrestrict in the inlined assignment.
    newline_ = std::string(1, '\n');
    // newline_ follows the first line that has an ending; a file with no '\n' at all keeps "\n"
    // for new lines.
    bool endingSeen = false;
    std::size_t start = 0;
    // Empty bytes give no lines, and a final '\n' adds no empty line: "a\r\nb" gives "a" ending
    // "\r\n", then "b" ending "".
    while (start < bytes.size()) {
        const auto newline = bytes.find('\n', start);
        Line line;
        if (newline == std::string_view::npos) {
            line.text = std::string(bytes.substr(start));
            start = bytes.size();
        } else {
            std::size_t end = newline;
            // The end > start test keeps an empty line from looking before its own start, which at
            // offset 0 would read outside the bytes.
            if (end > start && bytes[end - 1] == '\r') {
                --end;
                line.ending = "\r\n";
            } else {
                line.ending = "\n";
            }
            line.text = std::string(bytes.substr(start, end - start));
            if (!endingSeen) {
                newline_ = line.ending;
                endingSeen = true;
            }
            start = newline + 1;
        }
        lines_.push_back(std::move(line));
    }
}

std::string IniFile::Serialize() const
{
    std::size_t size = 0;
    for (const Line& line : lines_)
        size += line.text.size() + line.ending.size();
    std::string bytes;
    bytes.reserve(size);
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.ending;
    }
    return bytes;
}

std::size_t IniFile::findSection(std::string_view section) const
{
    // The first matching header wins; a later header of the same name is never found.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(lines_[i].text);
        if (name && sameName(*name, section))
            return i;
    }
    return npos;
}

std::size_t IniFile::sectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    // Comments and blank lines up to the next header, or to the end of the file, count as part of
    // the section.
    while (i < lines_.size() && !headerName(lines_[i].text))
        ++i;
    return i;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const
{
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto entry = entryOf(lines_[i].text);
        if (entry && sameName(entry->key, key))
            return i;
    }
    return npos;
}

bool IniFile::HasSection(std::string_view section) const
{
    return findSection(section) != npos;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const
{
    const std::size_t header = findSection(section);
    if (header == npos)
        return std::nullopt;
    const std::size_t line = findKey(header, key);
    if (line == npos)
        return std::nullopt;
    // findKey has already parsed this line as an entry, so the optional holds a value.
    return std::string(entryOf(lines_[line].text)->value);
}

void IniFile::insertLine(std::size_t at, std::string text)
{
    // The line before a new one must end, or the two would run together.
    if (at > 0 && lines_[at - 1].ending.empty())
        lines_[at - 1].ending = newline_;
    // Every added line ends with newline_, so a file whose last line had no ending gets one after
    // an append.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), newline_});
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::size_t header = findSection(section);
    if (header == npos) {
        // Appended rather than "[" + ...: the same false warning.
        insertLine(lines_.size(), std::string("[").append(section).append("]"));
        insertLine(lines_.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    const std::size_t line = findKey(header, key);
    if (line != npos) {
        const auto entry = entryOf(lines_[line].text);
        // Compared after trimming both sides, so " 5" matches a stored "5"; the new value itself
        // is written untrimmed.
        if (entry->value == trim(value))
            return;
        // Keep the key as written and the spacing after "=": only the value changes.
        lines_[line].text = lines_[line].text.substr(0, entry->valueStart) + std::string(value);
        return;
    }
    // After the section's last non-blank line, so a blank line that separates it
    // from the next section stays where it is.
    std::size_t at = header + 1;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (!trim(lines_[i].text).empty())
            at = i + 1;
    }
    insertLine(at, std::string(key) + "=" + std::string(value));
}

void IniFile::RemoveValue(std::string_view section, std::string_view key)
{
    const std::size_t header = findSection(section);
    if (header == npos)
        return;
    const std::size_t line = findKey(header, key);
    // Only the entry's line is removed; comments next to it stay.
    if (line != npos)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
}

}  // namespace platform
