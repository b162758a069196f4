#pragma once
// One page of a report as it was printed: the controls of every band printed on it,
// placed on the page (thousandths of an inch from the page's corner). A page is plain
// data, so it can be handed to the display for the preview or to the printer.

#include "platform/contract/ReportLayout.h"

#include <vector>

namespace platform {

struct ReportPage {
    Rect page{0, 0, 8500, 11000};
    // In the order the bands printed them; within a band, in field order.
    std::vector<ReportControl> controls;
};

}  // namespace platform
