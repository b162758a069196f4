#pragma once
// The program-wide objects and values that every program of the collection keeps, and
// the set-up and tear-down that every program runs around its main window. One
// program runs per process, so there is one set of them; a program's module builds
// them in its start handler and its body sets them up and tears them down.

#include "platform/classlib/ErrorReporter.h"
#include "platform/classlib/FuzzyScorer.h"
#include "platform/classlib/IniStore.h"
#include "platform/runtime/Module.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

extern std::optional<ErrorReporter> ProgramErrors;
// Set up with its options, though no procedure matches text with it.
extern std::optional<FuzzyScorer> WordMatcher;
// Kept on the program's INI file; it records only its own bookkeeping.
extern std::optional<IniStore> SettingsFile;

// Shared by every thread without a lock of the program's: RequestCode only ever
// holds 0 and nothing reads ResponseCode, so plain relaxed stores are enough.
extern std::atomic<unsigned char> RequestCode;
extern std::atomic<unsigned char> ResponseCode;
extern std::atomic<std::int32_t> VcrRequestCode;

// Stack size every procedure thread is started with.
constexpr std::size_t kProcedureStack = 25000;

// What a program's module start handler does at start: the runtime's module
// initialisation, then the objects built (not set up) and the codes cleared.
void BuildProgramGlobals();

// The module start handler that builds them: with 0 (at start) BuildProgramGlobals;
// any other flag returns at once. Each program's table holds it under the program's
// own name.
void ProgramGlobalsInit(int flag);

// A program's module handler table: its own two handlers in the order it gives them
// (its start handler and the OLE support hook), then the class library's three.
std::vector<ModuleHandler> ProgramModuleHandlers(void (*first)(int flag), void (*second)(int flag));

// A program body around its main window, in this order: ProgramErrors set up,
// `afterErrorsSetUp`, WordMatcher set up with its options (no case, not whole words
// only), SettingsFile set up on `iniFile`, full-window dragging switched off when it
// is exactly on; `mainWindow` (it returns when the window has closed); SettingsFile's
// flush hook, `afterFlush`, dragging switched on again when it was switched off,
// SettingsFile, WordMatcher torn down, `beforeErrorsTornDown`, ProgramErrors torn
// down. `step` (if set) is told of the steps as they are done, for tests.
struct ProgramBody {
    std::string iniFile;
    std::function<void()> mainWindow;
    std::function<void()> afterErrorsSetUp{};
    std::function<void()> afterFlush{};
    std::function<void()> beforeErrorsTornDown{};
    std::function<void(std::string_view step)> step{};
};
void RunProgramBody(const ProgramBody& body);

}  // namespace platform
