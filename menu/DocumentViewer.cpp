#include "menu/DocumentViewer.h"

#include "menu/Globals.h"
#include "platform/classlib/ProcedureWindow.h"
#include "platform/os/CurrentFolder.h"
#include "platform/runtime/FileDialog.h"

#include <memory>
#include <string>

namespace menu {

using namespace platform;

namespace {

constexpr Colour kPaleYellow = 0x00D0FFFF;
// An open dialog with long file names.
constexpr int kLookupFlags = filedialog::LongName;

WindowLayout buildViewerLayout()
{
    namespace f = viewerfield;
    WindowLayout w;
    w.label = kViewerLabel;
    w.structure = "P1$WINDOW";
    w.kind = WindowKind::Window;
    // The caption names the reader the window was first made for; it stays as it was.
    w.caption = "Adobe acrobat reader";
    w.rect = {-1, -1, 322, 227};  // the windowing system places it
    w.background = kPaleYellow;

    w.controls = {
        {.field = f::Website,
         .useName = "?BUTTON2",
         .kind = ControlKind::Button,
         .text = "See website for most current available books",
         .font = Font{"Arial", 10, 700, kRed},
         .rect = {63, 1, 179, 14}},
        {.field = f::Exit,
         .useName = "?BUTTON3",
         .kind = ControlKind::Button,
         .text = "Exit",
         .font = Font{"Arial", 14, 700, kRed},
         .rect = {265, 0, 46, 16},
         .stockIcon = StockIcon::Exit,
         .stdAction = stdaction::Close},
        {.field = f::PathPrompt,
         .useName = "?FEPATHSTRING",
         .kind = ControlKind::String,
         .text = "Path:",
         .rect = {1, 2, 20, 10},
         .hidden = true},
        {.field = f::Path, .useName = "?FEPATH", .kind = ControlKind::Entry, .rect = {22, 2, 7, 10}, .hidden = true},
        {.field = f::Lookup,
         .useName = "?FEFILELOOKUP",
         .kind = ControlKind::Button,
         .text = "...",
         .rect = {35, 2, 12, 10},
         .hidden = true,
         .tip = "Lookup a fe file to view"},
        {.field = f::Host, .useName = "?FECONTROL", .kind = ControlKind::Host, .rect = {2, 19, 320, 209}},
    };
    return w;
}

std::string pathText(const std::string& text)
{
    return TrimRight(std::string_view(text).substr(0, kViewerTextSize));
}

}  // namespace

const WindowLayout& ViewerLayout()
{
    static const WindowLayout layout = buildViewerLayout();
    return layout;
}

ViewerWindow::ViewerWindow(WindowPtr window, ViewerFrame& frame) : WindowController(std::move(window)), frame_(frame)
{
    Bind(viewerfield::Path, &frame_.ViewerPath);
}

int ViewerWindow::Setup()
{
    EnterProcedure(*this, "Win:pdf");
    const int rc = WindowController::Setup();
    // Whatever the library answered: the kit object is freed after a failed start
    // too, and must not be left with its log location unset.
    frame_.DocViewer->TEMPDIRLOCATION = 0;
    if (rc != 0)
        return rc;
    OpenProcedureWindow(*this, viewerfield::Website, &frame_.ProcToolbar);

    frame_.Links->Setup();
    frame_.Links->AddLink(viewerfield::Website, std::string(SiteBaseAddress));
    frame_.Links->ResetRegions();
    // Enter in the path entry loads what was typed; elsewhere it is the key's own
    // (Enter on the website button presses it).
    Win()->Alert(key::Enter, viewerfield::Path);
    ResizerSetup(*this, frame_.ProcResizer, 1, 0, 0);
    AttachResizer(&frame_.ProcResizer);
    ArmAlerts();
    return 0;
}

int ViewerWindow::Teardown()
{
    return LeaveProcedure(WindowController::Teardown());
}

int ViewerWindow::FirstOpen()
{
    WindowController::FirstOpen();
    frame_.DocViewer->HTML3INIT({}, viewerfield::Host);
    frame_.ViewerPath = kViewerDocument;
    Win()->SetText(viewerfield::Path, frame_.ViewerPath);
    return 0;
}

int ViewerWindow::OnWindowEvent()
{
    const int rc = WindowController::OnWindowEvent();
    switch (rt::EventCode()) {
    case event::CloseWindow:
        ReleaseViewer();
        break;
    case event::OpenWindow:
        // Always the price list, whatever the path entry holds.
        frame_.DocViewer->LOADHTML3(kViewerDocument, viewerfield::Host);
        break;
    default:
        break;
    }
    return rc;
}

int ViewerWindow::OnFieldEvent()
{
    const int rc = WindowController::OnFieldEvent();
    if (rt::Field() == viewerfield::Path && rt::EventCode() == event::AlertKey && rt::KeyCode() == key::Enter)
        rt::Post(event::Accepted, viewerfield::Path, Win());
    return rc;
}

int ViewerWindow::OnEvent()
{
    frame_.Links->DispatchEvent();
    return WindowController::OnEvent();
}

int ViewerWindow::OnAccepted()
{
    const int rc = WindowController::OnAccepted();
    switch (rt::Accepted()) {
    case viewerfield::Path:
        LoadTypedPath();
        break;
    case viewerfield::Lookup: {
        SyncFromControls();
        FeViewer& viewer = *frame_.DocViewer;
        viewer.PDFTOOLBAR = 1;
        viewer.PDFSCROLLBARS = 1;
        viewer.PDFZOOM = 75;
        viewer.PDFVERSION.clear();
        viewer.SETOCX("Html3");
        viewer.HTML2ACTIVE = 1;
        LookupFile();
        // Also after a cancel: the entry shows it at its next redisplay.
        frame_.ViewerPath = frame_.ChosenFile.Value();
        break;
    }
    default:
        break;  // the website button's link was followed in OnEvent; Exit closes itself
    }
    return rc;
}

void ViewerWindow::LoadTypedPath()
{
    frame_.ViewerPath = pathText(Win()->Text(viewerfield::Path));
    frame_.DocViewer->LOADHTML3(frame_.ViewerPath, viewerfield::Host);
}

void ViewerWindow::LookupFile()
{
    frame_.SavedFolder = ShortPath();
    if (!frame_.LookupFolder.IsBlank())
        SetPath(frame_.LookupFolder.Value());
    std::string chosen = frame_.ChosenFile.Value();
    // The dialog starts in the current folder and leaves it at the folder of the
    // file picked; the viewer puts it back either way, so that bare file names
    // elsewhere in the program keep meaning what they meant.
    if (!FileDialog(kLookupTitle, chosen, kLookupFilter, kLookupFlags)) {
        SetPath(frame_.SavedFolder.Value());
        return;
    }
    frame_.ChosenFile = chosen;
    frame_.LookupFolder = ShortPath();
    SetPath(frame_.SavedFolder.Value());
    frame_.DocViewer->LOADHTML3(frame_.ChosenFile.Value(), viewerfield::Host);
    frame_.ViewerPath = frame_.ChosenFile.Value();
    Win()->SetText(viewerfield::Path, frame_.ViewerPath);
}

void ViewerWindow::ReleaseViewer()
{
    frame_.DocViewer->KILL();
}

void WinPdf()
{
    ViewerFrame frame;
    // The layout is built in; the program registers it at start, and a viewer run
    // on its own (a test) registers it here.
    if (!LayoutRegistry::Find(kViewerLabel, "P1$WINDOW"))
        LayoutRegistry::Add(ViewerLayout());
    RunProcedureWindow(kViewerLabel, "P1$WINDOW", [&frame](const WindowPtr& window) {
        auto procWindow = std::make_unique<ViewerWindow>(window, frame);
        frame.Links = std::make_unique<Hyperlinker>(window);
        frame.DocViewer = std::make_unique<FeViewer>();
        const int response = procWindow->Execute();
        frame.DocViewer.reset();
        frame.Links.reset();
        procWindow.reset();
        return response;
    });
}

}  // namespace menu
