#pragma once
// What a link does on each kind of control, and how hot regions are numbered. The
// kinds fall into four families:
//   - controls that report the mouse themselves (menu items, buttons, entries, combo
//     boxes, text boxes and regions): nothing is drawn on them and they get no hot
//     region; their events name them directly;
//   - lists: the link column gets list styles, and the row under the mouse the hover
//     style; an event is taken by the link of the list's current column;
//   - strings: underlined on request, and a hot region over them; the hover colours
//     their text;
//   - every other kind (a picture, or a number no control has): a hot region over it.

#include "platform/contract/Types.h"

#include <limits>
#include <optional>

namespace menu {

// The cursor of a hot region, and the program's built-in hover cursor (HAND2_CUR).
inline constexpr const char* kRegionCursor = "~hand.cur";
inline constexpr const char* HAND2_CUR = "~hand2.cur";

// Hot regions are numbered as their control plus this offset.
constexpr int kRegionOffset = 2800;

enum class LinkFamily { ReportsMouse, List, String, Other };

// The family of a kind as the window reports it (0: no such control).
constexpr LinkFamily FamilyOf(int kind)
{
    using platform::ControlKind;
    switch (static_cast<ControlKind>(kind)) {
    case ControlKind::MenuItem:
    case ControlKind::Button:
    case ControlKind::Entry:
    case ControlKind::Combo:
    case ControlKind::Text:
    case ControlKind::Region:
        return LinkFamily::ReportsMouse;
    case ControlKind::List:
        return LinkFamily::List;
    case ControlKind::String:
        return LinkFamily::String;
    default:
        return LinkFamily::Other;
    }
}

constexpr bool IsList(int kind)
{
    return FamilyOf(kind) == LinkFamily::List;
}

constexpr bool IsString(int kind)
{
    return FamilyOf(kind) == LinkFamily::String;
}

// Strings and the other kinds that cannot report the mouse get a hot region.
constexpr bool BearsRegion(int kind)
{
    const LinkFamily family = FamilyOf(kind);
    return family == LinkFamily::String || family == LinkFamily::Other;
}

// The number of a control's hot region; 0 for a control that can have none: one
// numbered 0 or below could never be found again through its region (whose number
// could be a real control: menus and toolbar buttons have negative numbers).
constexpr int RegionOf(int control)
{
    if (control < 1 || control > std::numeric_limits<int>::max() - kRegionOffset)
        return 0;
    return control + kRegionOffset;
}

// The control under which the link of an event of control `number` (of kind `kind`)
// is looked up; nullopt: the event is no link's. A region stands for its control when
// its number is above the offset, and is looked up under its own number otherwise (a
// region of the window's own); a control of any other kind is its hot region only
// when its number is above the offset. Lists are looked up by column instead.
constexpr std::optional<int> LinkedControlOf(int kind, int number)
{
    switch (FamilyOf(kind)) {
    case LinkFamily::ReportsMouse:
        if (static_cast<platform::ControlKind>(kind) == platform::ControlKind::Region && number > kRegionOffset)
            return number - kRegionOffset;
        return number;
    case LinkFamily::List:
        return std::nullopt;
    default:
        if (number > kRegionOffset)
            return number - kRegionOffset;
        return std::nullopt;
    }
}

}  // namespace menu
