#include "book/Globals.h"

namespace book {

std::optional<platform::ErrorReporter> ProgramErrors;
std::optional<platform::FuzzyScorer> WordMatcher;
std::optional<platform::IniStore> SettingsFile;

std::atomic<unsigned char> RequestCode{0};
std::atomic<unsigned char> ResponseCode{0};
std::atomic<std::int32_t> VcrRequestCode{0};

namespace {
std::atomic<const BookContent*> g_book{nullptr};
}

const BookContent& Book()
{
    return *g_book.load();
}

void SetBook(const BookContent& content)
{
    g_book = &content;
}

}  // namespace book
