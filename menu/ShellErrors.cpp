#include "menu/ShellErrors.h"

namespace menu {
namespace {

struct ShellError {
    std::uint32_t result;
    const char* text;
};

// Compared in this order; every text ends in the line break that puts the target on
// a line of its own under the explanation.
constexpr ShellError kShellErrors[] = {
    {32, "The specified dynamic-link library was not found. File:|"},
    {31, "There is no application associated with the given file name extension. File:|"},
    {30, "The DDE transaction could not be completed because other DDE transactions were being processed. File:|"},
    {29, "The DDE transaction failed. File:|"},
    {28, "The DDE transaction could not be completed because the request timed out. File:|"},
    {27, "The file name association is incomplete or invalid. File:|"},
    {26, "A sharing violation occurred. File:|"},
    {8, "There was not enough memory to complete the operation. File:|"},
    {5, "The operating system denied access to the specified file. File:|"},
    {3, "The specified path was not found. File:|"},
    {2, "The specified file was not found. File:|"},
    {0, "The Operating system is out of memory/resources. File:|"},
};

}  // namespace

const char* ShellErrorText(std::uint32_t result)
{
    for (const ShellError& row : kShellErrors)
        if (row.result == result)
            return row.text;
    return nullptr;
}

}  // namespace menu
