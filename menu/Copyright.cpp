#include "menu/Copyright.h"

#include "menu/Globals.h"
#include "platform/classlib/ProcedureWindow.h"

#include <memory>

namespace menu {

using namespace platform;

namespace {

constexpr Colour kTeal = 0x00808000;

// Bold Arial (weight 700) label in the given colour; only its position is fixed.
ControlSpec line(int field, std::string useName, std::string text, int size, Colour colour, int x, int y)
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::String,
            .text = std::move(text),
            .font = Font{"Arial", size, 700, colour},
            .rect = {x, y, 0, 0}};  // sized to its text
}

WindowLayout buildCopyrightLayout()
{
    WindowLayout w;
    w.label = "vorlane$vorl002";
    w.structure = "P1$WINDOW";
    w.kind = WindowKind::Window;
    w.caption = "Copyright notice";
    w.rect = {-1, -1, 260, 100};  // placed by the windowing system

    const ControlSpec ok{.field = 4,
                         .useName = "?BUTTON1",
                         .kind = ControlKind::Button,
                         .text = std::string("OK"),  // not "OK": GCC 12 at -O3 warns a false -Wmaybe-uninitialized
                         .rect = {116, 82, 29, 14},
                         .stdAction = stdaction::Close};

    // The three lines are the maker's own notice, supplied with the build.
    w.controls = {
        line(1, "?STRING1", QUILLERY_COPYRIGHT_DATE_LINE, 14, kRed, 75, 11),
        line(2, "?STRING2", QUILLERY_COPYRIGHT_RIGHTS_LINE, 10, kRed, 103, 25),
        line(3, "?STRING3", QUILLERY_COPYRIGHT_MAKER_LINE, 12, kTeal, 83, 41),
        ok,
    };
    return w;
}

}  // namespace

const WindowLayout& CopyrightLayout()
{
    static const WindowLayout layout = buildCopyrightLayout();
    return layout;
}

CopyrightWindow::CopyrightWindow(WindowPtr window, ToolbarDispatcher& toolbar)
    : WindowController(std::move(window)), toolbar_(toolbar)
{
}

int CopyrightWindow::Setup()
{
    EnterProcedure(*this, "copyright");
    // On a failed base setup nothing is opened, so no timer runs and no alerts are set.
    if (const int rc = WindowController::Setup(); rc != 0)
        return rc;
    OpenProcedureWindow(*this, 1, &toolbar_);
    Win()->SetTimer(kLifetime);
    // All three mouse keys are registered before ArmAlerts, which is called last.
    Win()->Alert(key::MouseLeft);
    Win()->Alert(key::MouseLeft2);
    Win()->Alert(key::MouseRight);
    ArmAlerts();
    return 0;
}

int CopyrightWindow::Teardown()
{
    return LeaveProcedure(WindowController::Teardown());
}

int CopyrightWindow::OnWindowEvent()
{
    // The base handler's code is returned whether or not the notice closes.
    const int rc = WindowController::OnWindowEvent();
    bool close = false;
    switch (rt::EventCode()) {
    case event::AlertKey: {
        const int keyCode = rt::KeyCode();
        // Only these three keys close the notice; any other alert key leaves it open.
        close = keyCode == key::MouseLeft || keyCode == key::MouseLeft2 || keyCode == key::MouseRight;
        break;
    }
    case event::LoseFocus:
    case event::Timer:
        close = true;
        break;
    default:
        break;
    }
    // A second close for a notice that is already closing finds its loop ended
    // and is dropped with the window.
    if (close)
        rt::Post(event::CloseWindow, 0, Win());
    return rc;
}

void copyright()
{
    RunProcedureWindow("vorlane$vorl002", "P1$WINDOW", [](const WindowPtr& window) {
        // The toolbar is declared before the window object, so it is destroyed after it and
        // outlives the window's reference to it.
        ToolbarDispatcher toolbar;
        auto procWindow = std::make_unique<CopyrightWindow>(window, toolbar);
        return procWindow->Execute();
    });
}

}  // namespace menu
