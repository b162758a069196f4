#pragma once
// Built-in report layouts: a Letter page with one detail band. Positions and sizes
// are thousandths of an inch; band controls are placed from the band's corner.

#include "platform/contract/Types.h"

#include <string>
#include <vector>

namespace platform {

struct ReportControl {
    int field = 0;
    std::string useName;  // "?IMAGE1", "?STRING3:2"
    ControlKind kind = ControlKind::String;  // String or Picture
    std::string text;     // strings
    std::string picture;  // pictures: the built-in picture file name
    Font font;            // strings: Arial, size, weight 700, colour
    Rect rect;            // w, h 0: the size of the text
};

struct ReportLayout {
    std::string label;  // "ardwenbk$ARDWN003"
    Rect page{0, 0, 8500, 11000};
    Rect band;              // the detail band's rectangle on the page
    bool bandYDefault = false;  // the layout leaves the band's y at its default (0)
    std::vector<ReportControl> controls;
};

}  // namespace platform
