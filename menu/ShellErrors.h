#pragma once
// What the user is told when the desktop's opener fails to open a link's target: a
// message box with this title, the row's text and the target under it.

#include <cstdint>

namespace menu {

inline constexpr const char* kShellErrorTitle = "Shell Execute Error";

// The message shown for a failed opening, by the opener's result; nullptr for a result
// that shows nothing (success, and the codes the table does not name).
const char* ShellErrorText(std::uint32_t result);

}  // namespace menu
