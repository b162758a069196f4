#include "menu/Copyright.h"

#include "menu/Globals.h"

#include <memory>

namespace menu {

using namespace platform;

namespace {

constexpr Colour kTeal = 0x00808000;

ControlSpec line(int field, std::string useName, std::string text, int size, Colour colour, int x, int y)
{
    ControlSpec c;
    c.field = field;
    c.useName = std::move(useName);
    c.kind = ControlKind::String;
    c.text = std::move(text);
    c.font = Font{"Arial", size, 700, colour};
    c.rect = {x, y, 0, 0};  // sized to its text
    return c;
}

WindowLayout buildCopyrightLayout()
{
    WindowLayout w;
    w.label = "vorlane$vorl002";
    w.structure = "P1$WINDOW";
    w.kind = WindowKind::Window;
    w.caption = "Copyright notice";
    w.rect = {-1, -1, 260, 100};  // placed by the windowing system

    ControlSpec ok;
    ok.field = 4;
    ok.useName = "?BUTTON1";
    ok.kind = ControlKind::Button;
    ok.text = std::string("OK");  // not = "OK": GCC 12 at -O3 warns a false -Wmaybe-uninitialized
    ok.rect = {116, 82, 29, 14};
    ok.stdAction = stdaction::Close;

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
    ProgramErrors->EnterProcedure("copyright");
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
    Win()->SetTimer(kLifetime);
    Win()->Alert(key::MouseLeft);
    Win()->Alert(key::MouseLeft2);
    Win()->Alert(key::MouseRight);
    ArmAlerts();
    return 0;
}

int CopyrightWindow::Teardown()
{
    const int rc = WindowController::Teardown();
    if (rc == 0)
        ProgramErrors->LeaveProcedure();
    return rc;
}

int CopyrightWindow::OnWindowEvent()
{
    const int rc = WindowController::OnWindowEvent();
    bool close = false;
    switch (rt::EventCode()) {
    case event::AlertKey: {
        const int keyCode = rt::KeyCode();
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
    WindowPtr window = rt::Prepare("vorlane$vorl002", "P1$WINDOW");
    if (!window)
        return;
    ToolbarDispatcher toolbar;
    auto procWindow = std::make_unique<CopyrightWindow>(window, toolbar);
    ResponseCode = static_cast<unsigned char>(procWindow->Execute());
    procWindow.reset();
    rt::Release(window);
}

}  // namespace menu
