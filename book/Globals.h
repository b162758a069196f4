#pragma once
// The book program's program-wide objects and values. They live from the start of the
// runtime to the end of the process; the program module builds, sets up and tears
// them down, and every procedure uses them.

#include "book/Content.h"
#include "platform/classlib/ErrorReporter.h"
#include "platform/classlib/FuzzyScorer.h"
#include "platform/classlib/IniStore.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace book {

extern std::optional<platform::ErrorReporter> ProgramErrors;
extern std::optional<platform::FuzzyScorer> WordMatcher;
extern std::optional<platform::IniStore> SettingsFile;

// Shared by every thread without a lock of the program's: RequestCode only ever
// holds 0 and nothing reads ResponseCode, so plain relaxed stores are enough.
extern std::atomic<unsigned char> RequestCode;
extern std::atomic<unsigned char> ResponseCode;
extern std::atomic<std::int32_t> VcrRequestCode;

// The content this program was built with.
const BookContent& Book();
void SetBook(const BookContent& content);

// Stack size every procedure is started with.
constexpr std::size_t kProcedureStack = 25000;

}  // namespace book
