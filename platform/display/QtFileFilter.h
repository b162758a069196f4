#pragma once
// A file dialog's filter comes from the program as the original platform wrote it,
// descriptions and patterns between bars; Qt's file dialog wants its own form.

#include <string>

namespace platform {

// "Htm|*.htm|PDF|*.pdf" as Qt's file dialog reads a filter: "Htm (*.htm);;PDF (*.pdf)".
// A description without its pattern is dropped.
std::string QtFileFilter(const std::string& filter);

}  // namespace platform
