#include "book/BookProgram.h"

#include "book/Frame.h"
#include "book/Globals.h"
#include "book/Procedures.h"
#include "platform/os/Mci.h"
#include "platform/os/SysParams.h"
#include "platform/runtime/Module.h"
#include "platform/runtime/Runtime.h"

#include <cstdint>

namespace book {
namespace {

// The system's full-window-drag flag as read at start, and the value whose address
// both set calls pass (the system does not read it for this action).
std::int32_t g_savedDrag = 0;
std::int32_t g_alwaysZero = 0;

const std::vector<platform::ModuleHandler>& moduleHandlers()
{
    static const std::vector<platform::ModuleHandler> table = {
        {5, platform::rt::OleModuleHook, platform::rt::OleModuleHook},
        {5, BookGlobalsInit, BookGlobalsInit},
        {5, platform::rt::LibraryFileManagers, platform::rt::LibraryFileManagers},
        {5, platform::rt::LibraryEditWindows, platform::rt::LibraryEditWindows},
        {5, platform::rt::LibraryErrorWindow, platform::rt::LibraryErrorWindow},
    };
    return table;
}

}  // namespace

int BookEntry(const BookContent& content)
{
    SetBook(content);
    RegisterContent(content);
    g_savedDrag = 0;
    return platform::rt::RunModule(moduleHandlers(), 5, 503, 0, BookMain);
}

void BookGlobalsInit(int flag)
{
    if (flag != 0)
        return;
    platform::rt::ModuleInit();
    WordMatcher.emplace();
    WordMatcher->Construct();
    ProgramErrors.emplace();
    SettingsFile.emplace();
    RequestCode = 0;
    ResponseCode = 0;
    VcrRequestCode = 0;
}

void BookMain()
{
    using namespace platform;
    rt::ProgramBodyEntry();
    ProgramErrors->Setup();
    WordMatcher->Setup();
    WordMatcher->SetMatchOption(FuzzyScorer::NoCase, 1);
    WordMatcher->SetMatchOption(FuzzyScorer::WordOnly, 0);
    SettingsFile->Setup(Book().iniFile);

    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &g_savedDrag, 0);
    if (g_savedDrag == 1)
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, &g_alwaysZero, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);

    Amain();

    SettingsFile->FlushHook();
    if (g_savedDrag == 1)
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 1, &g_alwaysZero, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    SettingsFile->Teardown();
    WordMatcher->Teardown();
    ProgramErrors->Teardown();
}

platform::WarmUp BookWarmUp(const BookContent& content)
{
    platform::WarmUp warmUp;
    warmUp.startInBackground = [] { platform::mci::Prepare(); };
    if (!content.pages.empty())
        warmUp.windows.push_back(content.pages.front().layout);
    return warmUp;
}

}  // namespace book
