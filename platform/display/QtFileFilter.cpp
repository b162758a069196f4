/*
 * Splits the bar-separated filter into its parts, then joins them two by two, a description and
 * its patterns, into Qt's ";;"-separated form.
 */
#include "platform/display/QtFileFilter.h"

#include <vector>

namespace platform {

std::string QtFileFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::string out;
    // Parts are taken in pairs; an odd last part, such as the empty one after a trailing bar in
    // "Htm|*.htm|", has no pattern and is dropped, and a pair that is empty on both sides adds
    // nothing.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            continue;
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';')
                c = ' ';  // "*.htm;*.html": Qt separates patterns by blanks
        if (!out.empty())
            out += ";;";
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

}  // namespace platform
