#pragma once
// The program module of the collection menu: process entry, module start handler,
// the main program body and its data steps.

#include "platform/classlib/ProgramGlobals.h"

#include <functional>
#include <string_view>

namespace menu {

// The process entry. Runs the menu and returns the exit code (0 on every path);
// the caller ends the process with it.
int MenuEntry();
// Module start handler: 0 at start builds the program-wide objects; any other flag
// returns at once. Every program's is the same.
inline constexpr void (*MenuGlobalsInit)(int flag) = platform::ProgramGlobalsInit;
// The main program body: set-up, the menu window, tear-down.
void MenuMain();

// The menu keeps no data files: these steps exist so that the program has the same
// shape as every program of its kind, and do nothing.
void MenuDataSetup();
void MenuDataSetupA();
void MenuDataSetupB();
void MenuDataTeardown();
void MenuDataTeardownA();

// Test seam: called after each step of MenuMain with the step's name, so a test
// can see the order of the steps and the state of the world between them. A global:
// MenuMain is the program's body, a free procedure with no object to hand it to.
using StepObserver = std::function<void(std::string_view step)>;
void SetStepObserverForTest(StepObserver observer);

}  // namespace menu
