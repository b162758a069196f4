#include "menu/Globals.h"

namespace menu {

std::optional<platform::ErrorReporter> ProgramErrors;
std::optional<platform::FuzzyScorer> WordMatcher;
std::optional<platform::IniStore> SettingsFile;

std::atomic<unsigned char> RequestCode{0};
std::atomic<unsigned char> ResponseCode{0};
std::atomic<std::int32_t> VcrRequestCode{0};

ZText<20> ViewerDocument;

const char* const SiteBaseAddress = QUILLERY_SITE_BASE_ADDRESS;

}  // namespace menu
