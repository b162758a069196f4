#pragma once
// The menu program's built-in layouts and its procedures by name: what START runs.

namespace menu {

// Makes the menu's layouts the program's built-in layouts and its STARTed
// procedures the ones START can run.
void RegisterMenu();

}  // namespace menu
