#pragma once
// Turning command texts into argument lists, so that no text is ever handed to a
// shell: a blank, a quote, ";", "$(...)" or "|" in an address stays a character of
// one argument.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A program's command line as the original platform split it: words separated by
// blanks or tabs; double quotes group blanks into a word and are removed. A
// backslash is an ordinary character (it separates folders there), except before
// a double quote: 2n backslashes and a quote give n backslashes and a quote mark
// that groups; 2n+1 backslashes and a quote give n backslashes and a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// A desktop entry's Exec line, expanded for one target:
// - words split at blanks; a word in double quotes may hold blanks, and within the
//   quotes \" \` \$ \\ stand for the character after the backslash;
// - the first %u, %U, %f or %F outside quotes becomes `target`; later ones vanish,
//   "%%" is "%", every other field code (%i, %c, %k, and the deprecated ones)
//   vanishes, and a word made only of vanished codes is dropped;
// - text inside quotes is never expanded, so a target can never land inside a
//   script that the Exec line hands to an interpreter.
// `placeholderUsed` says whether the target went in. Nullopt for a broken line
// (an unclosed quote) or one with no program.
std::optional<std::vector<std::string>> ExpandExecLine(std::string_view execLine, std::string_view target,
                                                       bool& placeholderUsed);

}  // namespace platform
