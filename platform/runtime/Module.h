#pragma once
// The runtime's start and close-down of a program module. A program hands the runtime
// its module handler table; starting the runtime runs every start handler in table
// order with the argument 0, and closing it down runs every end handler with the
// argument 1 in the reverse order, the last started ending first.

#include <vector>

namespace platform {

// The kind of every entry of a module handler table: a start and an end handler.
constexpr int kModuleHandlerKind = 5;

// The runtime versions the programs ask for at start (major, minor): the books were
// built for 5.503, the menu for 5.508; a runtime older than that refuses them.
constexpr int kRuntimeMajorVersion = 5;
constexpr int kBookRuntimeMinorVersion = 503;
constexpr int kMenuRuntimeMinorVersion = 508;

struct ModuleHandler {
    int kind = kModuleHandlerKind;
    void (*start)(int flag) = nullptr;
    void (*end)(int flag) = nullptr;
};

namespace rt {

// Puts the floating-point unit back into its default state.
void ResetFpu();
// Starts the runtime with the program's module handler table.
void SysInit(const std::vector<ModuleHandler>& handlers);
// The program-body entry step and the per-module initialisation call.
void ProgramBodyEntry();
void ModuleInit();
// Closes the runtime down: the module end handlers, the timer service.
void CloseDown();
// Handlers every program's table holds: the OLE support hook and the class library's.
void OleModuleHook(int flag);
void LibraryFileManagers(int flag);
void LibraryEditWindows(int flag);
void LibraryErrorWindow(int flag);
// A program module's process entry: resets the floating-point unit, starts the runtime
// with the module's handler table, runs the version test (a refused test ends at once,
// before the body and the close-down), runs the body, closes the runtime down.
// Returns the process's exit code, which is 0 on every path.
int RunModule(const std::vector<ModuleHandler>& handlers, int major, int minor, int flags, void (*body)());

// Which module handlers have run with the start argument, in order (for tests).
std::vector<void (*)(int)> StartedHandlers();

}  // namespace rt
}  // namespace platform
