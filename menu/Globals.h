#pragma once
// The menu program's program-wide objects and values. They live from the start of
// the runtime to the end of the process; the program module builds, sets up and
// tears them down, and every procedure of the menu uses them.

#include "menu/FixedText.h"
#include "platform/classlib/ErrorReporter.h"
#include "platform/classlib/FuzzyScorer.h"
#include "platform/classlib/IniStore.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace menu {

extern std::optional<platform::ErrorReporter> ProgramErrors;
extern std::optional<platform::FuzzyScorer> WordMatcher;
extern std::optional<platform::IniStore> SettingsFile;

// Shared by the menu window and every notice thread without a lock of the
// program's: RequestCode only ever holds 0 and nothing reads ResponseCode, so
// plain atomic stores are enough.
extern std::atomic<unsigned char> RequestCode;
extern std::atomic<unsigned char> ResponseCode;
extern std::atomic<std::int32_t> VcrRequestCode;

// The document the ordering menu's snail-mail item asks for. Nothing reads it:
// the viewer always opens the price list.
extern ZText<20> ViewerDocument;

// The series' web site: scheme and host, no trailing slash. A build setting, so a
// publisher points the menu at its own site without touching the code.
extern const char* const SiteBaseAddress;

// Stack size every procedure thread of the menu is started with.
constexpr std::size_t kProcedureStack = 25000;

}  // namespace menu
