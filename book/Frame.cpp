#include "book/Frame.h"

#include "book/Globals.h"

#include <memory>

namespace book {

using namespace platform;

FrameWindow::FrameWindow(WindowPtr window, ToolbarDispatcher& toolbar, ControlResizer& resizer)
    : WindowController(std::move(window)), toolbar_(toolbar), resizer_(resizer)
{
}

int FrameWindow::Setup()
{
    ProgramErrors->EnterProcedure("Amain");
    REQUEST = RequestCode;
    if (const int rc = WindowController::Setup(); rc != 0)
        return rc;
    FIRSTFIELD = 1;
    VCRREQUEST = &VcrRequestCode;
    ERRORS = &*ProgramErrors;
    AttachToolbar(&toolbar_);
    RequestCode = 0;
    ResponseCode = 0;
    Win()->Open();
    OPENED = 1;
    ResizerSetup(resizer_, 0, 0, 0);
    AttachResizer(&resizer_);
    ArmAlerts();
    return 0;
}

int FrameWindow::Teardown()
{
    const int rc = WindowController::Teardown();
    if (rc == 0)
        ProgramErrors->LeaveProcedure();
    return rc;
}

int FrameWindow::OnAccepted()
{
    BeforeAccepted();
    const int rc = WindowController::OnAccepted();
    const int field = rt::Accepted();
    for (const auto& [button, procedure] : Book().toolbarStarts) {
        if (field == button) {
            rt::Start(procedure, kProcedureStack);
            break;
        }
    }
    return rc;
}

void FrameWindow::ResizerSetup(ControlResizer& resizer, unsigned char strategy, unsigned char setMin,
                               unsigned char setMax)
{
    resizer.Setup(strategy, setMin, setMax);
    resizer.Bind(Win());
    resizer.AssignParents();
}

void Amain()
{
    WindowPtr frame = rt::Prepare(Book().frame.label, "P1$APPFRAME");
    if (!frame)
        return;
    ToolbarDispatcher toolbar;
    ControlResizer resizer;
    auto window = std::make_unique<FrameWindow>(frame, toolbar, resizer);
    ResponseCode = static_cast<unsigned char>(window->Execute());
    window.reset();
    rt::Release(frame);
}

}  // namespace book
