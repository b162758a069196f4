#pragma once
// One registered link: a control of the window and what it opens. A list link names
// the list column that holds its targets; any other link holds its own target.

#include "menu/FixedText.h"

#include <cstdint>
#include <vector>

namespace menu {

constexpr std::size_t kTargetSize = 4096;  // characters of a target text

struct LinkItem {
    std::int32_t CONTROL = 0;        // the linked control (never its hot region)
    PaddedText<kTargetSize> URL;     // the target; blank: the control's own text (not for lists)
    std::int32_t NORMAL = 0;         // list: the link column's text colour (0: no styles);
                                     // else: the font colour to go back to after a hover
    std::int32_t BRIGHT = 0;         // the hover colour; 0 or below: none
    std::int32_t STYLE = 0;          // list: first of its two style numbers; 0: none
    std::int32_t COLUMN = 0;         // list: the column that holds the targets
    std::uint8_t UNDERLINE = 0;      // 1: underline a string control
    std::int32_t WORKING = 0;        // list: the row drawn in the hover style; else 1 while hovered
};

using LinkQueue = std::vector<LinkItem>;

// The style number `step` after `style`. Style numbers are 32-bit numbers of the
// runtime and wrap as they do there, so a caller's huge style number cannot make the
// arithmetic undefined.
inline std::int32_t StyleAfter(std::int32_t style, std::uint32_t step)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(style) + step);
}

}  // namespace menu
