/*
 * Starts the menu module and runs its body. MenuEntry registers the layouts and procedures, then
 * hands the module runtime the start handlers and MenuMain. MenuMain names the help file and
 * passes its set-up, window and tear-down hooks to RunProgramBody. Each finished step is reported
 * by name to an optional test observer, which is kept under a mutex.
 */
#include "menu/MenuProgram.h"

#include "menu/Globals.h"
#include "menu/MainWindow.h"
#include "menu/Procedures.h"
#include "platform/runtime/Help.h"
#include "platform/runtime/Module.h"
#include "platform/viewerkit/FeDispose.h"

#include <mutex>
#include <vector>

namespace menu {
namespace {

std::mutex g_observerMutex;
StepObserver g_observer;

// Copies the observer under the lock and calls it only after the lock is released, so an observer
// may itself call SetStepObserverForTest without deadlocking; with no observer set, nothing
// happens.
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

}  // namespace

void SetStepObserverForTest(StepObserver observer)
{
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

int MenuEntry()
{
    RegisterMenu();
    // The menu's own handler comes first and the OLE hook second (the book programs
    // have them the other way round).
    return platform::rt::RunModule(platform::ProgramModuleHandlers(MenuGlobalsInit, platform::rt::OleModuleHook),
                                   platform::kRuntimeMajorVersion, platform::kMenuRuntimeMinorVersion, 0, MenuMain);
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
    RunProgramBody({.iniFile = "vorlane.INI",
                    .mainWindow =
                        [] {
                            Main();
                            step("Main returned");
                        },
                    .afterErrorsSetUp = MenuDataSetup,
                    .afterFlush =
                        [] {
                            FEDISPOSE();
                            step("viewer kit released");
                        },
                    .beforeErrorsTornDown = MenuDataTeardown,
                    .step = step});
}

}  // namespace menu
