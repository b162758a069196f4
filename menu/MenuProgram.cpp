#include "menu/MenuProgram.h"

#include "menu/Globals.h"
#include "menu/MainWindow.h"
#include "menu/Procedures.h"
#include "platform/os/SysParams.h"
#include "platform/runtime/Help.h"
#include "platform/runtime/Module.h"
#include "platform/runtime/Runtime.h"
#include "platform/viewerkit/FeDispose.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace menu {
namespace {

// The system's full-window-drag flag as read at start, and the value whose address
// both set calls pass (the system does not read it for this action).
std::int32_t g_savedDrag = 0;
std::int32_t g_alwaysZero = 0;

std::mutex g_observerMutex;
StepObserver g_observer;

void step(std::string_view name)
{
    StepObserver observer;
    {
        std::lock_guard lock(g_observerMutex);
        observer = g_observer;
    }
    if (observer)
        observer(name);
}

// The menu's own handler comes first and the OLE hook second (the book programs
// have them the other way round), then the class library's three.
const std::vector<platform::ModuleHandler>& moduleHandlers()
{
    static const std::vector<platform::ModuleHandler> table = {
        {5, MenuGlobalsInit, MenuGlobalsInit},
        {5, platform::rt::OleModuleHook, platform::rt::OleModuleHook},
        {5, platform::rt::LibraryFileManagers, platform::rt::LibraryFileManagers},
        {5, platform::rt::LibraryEditWindows, platform::rt::LibraryEditWindows},
        {5, platform::rt::LibraryErrorWindow, platform::rt::LibraryErrorWindow},
    };
    return table;
}

}  // namespace

void SetStepObserverForTest(StepObserver observer)
{
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

int MenuEntry()
{
    RegisterMenu();
    g_savedDrag = 0;
    return platform::rt::RunModule(moduleHandlers(), 5, 508, 0, MenuMain);
}

void MenuGlobalsInit(int flag)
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

void MenuDataSetup()
{
    MenuDataSetupA();
    MenuDataSetupB();
}

void MenuDataSetupA() {}

void MenuDataSetupB() {}

void MenuDataTeardown()
{
    MenuDataTeardownA();
}

void MenuDataTeardownA() {}

void MenuMain()
{
    using namespace platform;
    rt::ProgramBodyEntry();
    // Named before anything else is set up: every later help request uses it.
    help::SetHelpFile("bookhelp.hlp", "");
    step("help file named");
    ProgramErrors->Setup();
    step("ProgramErrors set up");
    MenuDataSetup();
    WordMatcher->Setup();
    WordMatcher->SetMatchOption(FuzzyScorer::NoCase, 1);
    WordMatcher->SetMatchOption(FuzzyScorer::WordOnly, 0);
    step("WordMatcher set up");
    SettingsFile->Setup("vorlane.INI");
    step("SettingsFile set up");

    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &g_savedDrag, 0);
    if (g_savedDrag == 1)
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 0, &g_alwaysZero, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    step("drag setting read");

    Main();
    step("Main returned");

    SettingsFile->FlushHook();
    FEDISPOSE();
    step("viewer kit released");
    if (g_savedDrag == 1)
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, 1, &g_alwaysZero, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    step("drag setting restored");
    SettingsFile->Teardown();
    WordMatcher->Teardown();
    MenuDataTeardown();
    ProgramErrors->Teardown();
    step("torn down");
}

}  // namespace menu
