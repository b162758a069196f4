#pragma once
// Letter case of the names the programs map between cases: resource names, file
// names, INI sections and keys, media command words, program names. These names
// follow the rules of the system they came from, where only the ASCII letters have
// a case; the user's locale has no say. (The C library's toupper and tolower follow
// the locale once the display toolkit has set it from LANG: in a Turkish locale "i"
// would stay "i" in capitals and "I" stay "I" in small letters.)

#include <string>
#include <string_view>

namespace platform {

constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiUpper(std::string text);
std::string AsciiLower(std::string text);

// True when the two are equal ignoring the case of ASCII letters; other bytes must
// be equal.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace platform
