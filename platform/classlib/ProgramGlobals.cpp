#include "platform/classlib/ProgramGlobals.h"

#include "platform/os/SysParams.h"
#include "platform/runtime/Module.h"

namespace platform {

std::optional<ErrorReporter> ProgramErrors;
std::optional<FuzzyScorer> WordMatcher;
std::optional<IniStore> SettingsFile;

std::atomic<unsigned char> RequestCode{0};
std::atomic<unsigned char> ResponseCode{0};
std::atomic<std::int32_t> VcrRequestCode{0};

void BuildProgramGlobals()
{
    rt::ModuleInit();
    WordMatcher.emplace();
    WordMatcher->Construct();
    ProgramErrors.emplace();
    SettingsFile.emplace();
    RequestCode = 0;
    ResponseCode = 0;
    VcrRequestCode = 0;
}

void ProgramGlobalsInit(int flag)
{
    if (flag == 0)
        BuildProgramGlobals();
}

std::vector<ModuleHandler> ProgramModuleHandlers(void (*first)(int flag), void (*second)(int flag))
{
    return {
        {kModuleHandlerKind, first, first},
        {kModuleHandlerKind, second, second},
        {kModuleHandlerKind, rt::LibraryFileManagers, rt::LibraryFileManagers},
        {kModuleHandlerKind, rt::LibraryEditWindows, rt::LibraryEditWindows},
        {kModuleHandlerKind, rt::LibraryErrorWindow, rt::LibraryErrorWindow},
    };
}

void RunProgramBody(const ProgramBody& body)
{
    const auto step = [&body](std::string_view name) {
        if (body.step)
            body.step(name);
    };
    const auto run = [](const std::function<void()>& part) {
        if (part)
            part();
    };
    // The drag flag as read at start, fetched once and tested twice: nothing changes
    // it in between, and the flag is not read again before it is put back. Both set
    // calls pass the address of a value that is always 0 (the call does not read it
    // for this action).
    std::int32_t savedDrag = 0;
    std::int32_t alwaysZero = 0;

    ProgramErrors->Setup();
    step("ProgramErrors set up");
    run(body.afterErrorsSetUp);
    WordMatcher->Setup();
    WordMatcher->SetMatchOption(FuzzyScorer::NoCase, 1);
    WordMatcher->SetMatchOption(FuzzyScorer::WordOnly, 0);
    step("WordMatcher set up");
    SettingsFile->Setup(body.iniFile);
    step("SettingsFile set up");
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &savedDrag, 0);
    if (savedDrag == 1)
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, &alwaysZero, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    step("drag setting read");

    run(body.mainWindow);

    SettingsFile->FlushHook();
    run(body.afterFlush);
    if (savedDrag == 1)
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 1, &alwaysZero, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    step("drag setting restored");
    SettingsFile->Teardown();
    WordMatcher->Teardown();
    run(body.beforeErrorsTornDown);
    ProgramErrors->Teardown();
    step("torn down");
}

}  // namespace platform
