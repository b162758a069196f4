/*
 * Runs the book's application frame: Amain makes a toolbar dispatcher and a resizer for one run
 * and executes a FrameWindow over the frame window, which outlives neither of them. Setup opens
 * the window with the toolbar and attaches the resizer. Each accepted field is then matched
 * against the book's toolbar starts to launch a procedure.
 */
#include "book/Frame.h"

#include "book/Globals.h"
#include "platform/classlib/ProcedureWindow.h"

#include <memory>

namespace book {

using namespace platform;

FrameWindow::FrameWindow(WindowPtr window, ToolbarDispatcher& toolbar, ControlResizer& resizer)
    : WindowController(std::move(window)), toolbar_(toolbar), resizer_(resizer)
{
}

int FrameWindow::Setup()
{
    EnterProcedure(*this, "Amain");
    if (const int rc = WindowController::Setup(); rc != 0)
        return rc;
    OpenProcedureWindow(*this, 1, &toolbar_);
    ResizerSetup(*this, resizer_, 0, 0, 0);
    AttachResizer(&resizer_);
    ArmAlerts();
    return 0;
}

int FrameWindow::Teardown()
{
    return LeaveProcedure(WindowController::Teardown());
}

int FrameWindow::OnAccepted()
{
    BeforeAccepted();
    const int rc = WindowController::OnAccepted();
    const int field = rt::Accepted();
    // The first matching entry wins, so a field listed twice starts only its earlier procedure.
    for (const auto& [button, procedure] : Book().toolbarStarts) {
        if (field == button) {
            rt::Start(procedure, kProcedureStack);
            break;
        }
    }
    return rc;
}

void Amain()
{
    RunProcedureWindow(Book().frame.label, "P1$APPFRAME", [](const WindowPtr& frame) {
        ToolbarDispatcher toolbar;
        ControlResizer resizer;
        auto window = std::make_unique<FrameWindow>(frame, toolbar, resizer);
        return window->Execute();
    });
}

}  // namespace book
