/*
 * Runs one window. The loop waits on the window's events, makes each one the runtime's current
 * event and passes it to OnEvent, which splits field events from window events. Accepted field
 * events run the control's standard action, then go to the toolbar and the close buttons. Bindings
 * tie controls' text to caller-owned strings until Teardown.
 */
#include "platform/classlib/WindowController.h"

#include "platform/runtime/Help.h"

namespace platform {

WindowController::WindowController(WindowPtr window) : window_(std::move(window)) {}

int WindowController::Execute()
{
    // Teardown runs even when Setup fails. A window closed without RESPONSE set, for example by
    // the standard Close action, returns Cancelled (2).
    if (Setup() == 0)
        EventLoop();
    Teardown();
    return RESPONSE != 0 ? RESPONSE : response::Cancelled;
}

int WindowController::Setup()
{
    // Clearing the flags lets the same controller be executed again, and FirstOpen runs on the
    // first open event after each Setup.
    tornDown_ = false;
    loopEnded_ = false;
    firstOpenDone_ = false;
    return 0;
}

int WindowController::Teardown()
{
    // A second call returns Notify (5) and does nothing more, which LeaveProcedure takes as a
    // reason not to pop the name again.
    if (tornDown_)
        return level::Notify;
    tornDown_ = true;
    if (window_)
        window_->Hide();
    // Bound pointers are dropped here, so Refresh and SyncFromControls do nothing after teardown.
    bindings_.clear();
    return 0;
}

int WindowController::FirstOpen()
{
    if (window_ && FIRSTFIELD != 0)
        window_->SetFocusField(FIRSTFIELD);
    return 0;
}

void WindowController::EventLoop()
{
    if (!window_)
        return;
    if (FIRSTFIELD != 0)
        window_->SetFocusField(FIRSTFIELD);
    while (!loopEnded_) {
        const Event e = rt::Queue().WaitFor(window_->Id());
        // The current event is what EventCode, Field and Accepted read inside the hooks.
        rt::SetCurrentEvent(e);
        if (OnEvent() != 0)
            break;
        // The close event has already gone through OnEvent before the loop ends.
        if (e.event == event::CloseWindow)
            break;
    }
    loopEnded_ = true;
}

int WindowController::OnEvent()
{
    const int code = rt::EventCode();
    if (code == event::OpenWindow && !firstOpenDone_) {
        firstOpenDone_ = true;
        FirstOpen();
    }
    if (code == event::Sized && RESIZE)
        RESIZE->Resize();
    if (rt::Field() != 0)
        return OnFieldEvent();
    return OnWindowEvent();
}

int WindowController::OnFieldEvent()
{
    if (rt::EventCode() != event::Accepted)
        return 0;
    const int field = rt::Field();
    if (window_) {
        const int action = window_->Control(field).stdAction;
        if (action != stdaction::None)
            PerformStandardAction(action);
    }
    return OnAccepted();
}

int WindowController::OnWindowEvent()
{
    return 0;
}

int WindowController::OnAccepted()
{
    const int field = rt::Accepted();
    if (field == 0)
        return 0;
    // The toolbar has the first chance, and an event it handles skips the close buttons. Among the
    // buttons, the first one added for the field wins. The method returns 0 every time, so closing
    // waits for the CloseWindow event.
    if (TOOLBAR && TOOLBAR->TakeAccepted(field))
        return 0;
    for (const CloseButton& b : BUTTONS) {
        if (b.control == field) {
            CloseWithResponse(b.action);
            return 0;
        }
    }
    return 0;
}

// Alerts Escape once per cancelling button, so two such buttons arm it twice.
void WindowController::ArmAlerts()
{
    if (!window_)
        return;
    // A window with a cancelling close button closes on Escape as well.
    for (const CloseButton& b : BUTTONS)
        if (b.action == response::Cancelled)
            window_->Alert(key::Escape);
}

void WindowController::Refresh(unsigned char force)
{
    if (!window_)
        return;
    // Without force, only controls whose text differs are rewritten.
    for (const Binding& b : bindings_)
        if (force || window_->Text(b.field) != *b.value)
            window_->SetText(b.field, *b.value);
}

void WindowController::SyncFromControls()
{
    if (!window_)
        return;
    for (const Binding& b : bindings_)
        *b.value = window_->Text(b.field);
}

void WindowController::AttachToolbar(ToolbarDispatcher* toolbar)
{
    TOOLBAR = toolbar;
}

void WindowController::AttachResizer(ControlResizer* resizer)
{
    RESIZE = resizer;
    if (RESIZE && window_)
        RESIZE->Bind(window_);
}

void WindowController::AddCloseButton(int control, int action)
{
    BUTTONS.push_back({control, action});
}

void WindowController::Bind(int field, std::string* value)
{
    bindings_.push_back({field, value});
}

void WindowController::CloseWithResponse(int response)
{
    // RESPONSE is set before the close is posted, so Execute returns it.
    RESPONSE = response;
    if (window_)
        window_->PostClose();
}

void WindowController::PerformStandardAction(int action)
{
    switch (action) {
    case stdaction::Close:
        if (window_)
            window_->PostClose();
        break;
    case stdaction::HelpContents:
    case stdaction::HelpOnHelp:
    case stdaction::HelpSearch:
    case stdaction::HelpProgram:
        TellHelpFailure(help::ShowHelp(action));
        break;
    default:
        if (window_)
            rt::Display().StandardAction(window_->Id(), action);
        break;
    }
}

void WindowController::TellHelpFailure(const help::HelpResult& result)
{
    // Success and unknown actions are silent; any status other than the two named ones gets the
    // cannot-be-shown text.
    if (result.Ok() || result.status == help::HelpStatus::UnknownAction)
        return;
    const std::string file = help::HelpFile();
    MessageBoxRequest request;
    request.caption = "Help";
    request.icon = MessageIcon::Exclamation;
    switch (result.status) {
    case help::HelpStatus::NoHelpFile:
        request.text = "This program has no help file.";
        break;
    case help::HelpStatus::FileMissing:
        request.text = "The help file " + file + " cannot be found.";
        break;
    default:
        request.text = "The help file " + file + " cannot be shown:|no program on this computer opens it.";
        break;
    }
    rt::Display().MessageBox(request);
}

}  // namespace platform
