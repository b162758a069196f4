/*
 * Shared steps of the window procedures: the procedure's name entered and left with ProgramErrors,
 * a controller's window opened with the program's cells attached, a resizer set up, and a prepared
 * window run.
 */
#include "platform/classlib/ProcedureWindow.h"

#include "platform/classlib/ProgramGlobals.h"

namespace platform {

void EnterProcedure(WindowController& window, const std::string& procedure)
{
    ProgramErrors->EnterProcedure(procedure);
    window.REQUEST = RequestCode;
}

void OpenProcedureWindow(WindowController& window, int firstField, ToolbarDispatcher* toolbar)
{
    window.FIRSTFIELD = firstField;
    window.VCRREQUEST = &VcrRequestCode;
    window.ERRORS = &*ProgramErrors;
    if (toolbar)
        window.AttachToolbar(toolbar);
    RequestCode = 0;
    ResponseCode = 0;
    window.Win()->Open();
    window.OPENED = 1;
}

int LeaveProcedure(int teardownResult)
{
    // A repeated WindowController::Teardown returns Notify, not 0, so the name is popped only
    // once.
    if (teardownResult == 0)
        ProgramErrors->LeaveProcedure();
    return teardownResult;
}

void ResizerSetup(WindowController& window, ControlResizer& resizer, unsigned char strategy,
                  unsigned char setMinSize, unsigned char setMaxSize)
{
    // Bind comes before AssignParents, which works on the bound window's controls.
    resizer.Setup(strategy, setMinSize, setMaxSize);
    resizer.Bind(window.Win());
    resizer.AssignParents();
}

void RunProcedureWindow(const std::string& label, const std::string& structure,
                        const std::function<int(const WindowPtr& window)>& run)
{
    WindowPtr window = rt::Prepare(label, structure);
    if (!window)
        return;
    // Execute's result is cut to an unsigned char; a missing layout returns earlier and leaves
    // ResponseCode as it was.
    ResponseCode = static_cast<unsigned char>(run(window));
    rt::Release(window);
}

}  // namespace platform
