#pragma once
// A small INI reader and writer that keeps a file as the user left it.
//
// The file is kept as its lines, byte for byte, each with its own line ending. A
// value is changed by rewriting that one line; a new key goes after the last entry
// of its section; a new section goes at the end. Everything else (comments, blank
// lines, other sections, their order, bytes that are not text at all) comes out of
// Serialize() exactly as it went into Parse().
//
// Section and key names compare without regard to ASCII case, as the settings files
// of the original platform did. Blanks and tabs around names and values are not part
// of them. Lines starting with ";" or "#" are comments. Keys before the first section
// header belong to no section and are never looked up.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    void Parse(std::string_view bytes);
    std::string Serialize() const;

    bool HasSection(std::string_view section) const;
    // The value of the first entry `key` in the first section `section`.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Sets an entry, adding the section and the entry when missing. An entry that
    // already holds the value is left untouched, spacing included.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes the first entry `key` of the first section `section`, line and all; the
    // section stays, even when it is left empty.
    void RemoveValue(std::string_view section, std::string_view key);

private:
    struct Line {
        std::string text;    // without its line ending
        std::string ending;  // "\n", "\r\n", or "" for a last line without one
    };

    // Index of the first header line of the section; npos when absent.
    std::size_t findSection(std::string_view section) const;
    // One past the last line of the section that starts at `header`.
    std::size_t sectionEnd(std::size_t header) const;
    std::size_t findKey(std::size_t header, std::string_view key) const;
    void insertLine(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::string newline_ = "\n";  // the file's own line ending, used for new lines
};

}  // namespace platform
