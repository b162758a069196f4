#include "menu/MainWindow.h"

#include "menu/DocumentViewer.h"
#include "menu/Globals.h"
#include "platform/classlib/ProcedureWindow.h"
#include "platform/runtime/Run.h"

#include <memory>
#include <string>

namespace menu {

using namespace platform;

namespace {

constexpr Colour kDarkBlue = 0x00804000;

Font arialBold(int size, Colour colour)
{
    return Font{"Arial", size, 700, colour};
}

ControlSpec menuOnBar(int field, std::string useName, std::string text, Font font = {})
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::Menu,
            .text = std::move(text),
            .font = std::move(font),
            .placement = Placement::MenuBar};
}

// An item of the menu `parent`; 0: an item standing on the menu bar itself.
ControlSpec item(int parent, int field, std::string useName, std::string text, int stdAction = stdaction::None)
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::MenuItem,
            .text = std::move(text),
            .placement = parent == 0 ? Placement::MenuBar : Placement::InMenu,
            .parent = parent,
            .stdAction = stdAction};
}

// The four book buttons stand one under the other at the same left edge.
ControlSpec bookButton(int field, std::string useName, std::string text, int y, int fontSize)
{
    return {.field = field,
            .useName = std::move(useName),
            .kind = ControlKind::Button,
            .text = std::move(text),
            .font = arialBold(fontSize, kRed),
            .rect = {60, y, 198, 38}};
}

WindowLayout buildMainLayout()
{
    namespace f = mainfield;
    WindowLayout w;
    w.label = "vorlane$vorl001";
    w.structure = "P1$WINDOW";
    w.kind = WindowKind::Window;
    w.caption = "";
    w.icon = "music.ico";
    w.wallpaper = "Flag.jpg";
    w.rect = {1, 1, 317, 227};
    w.background = kDarkBlue;
    w.selectedText = kWhite;
    w.selectedBackground = kDarkBlue;
    w.toolbarHeight = 14;
    w.toolbarBackground = kDarkBlue;
    // Closing the menu ends the program: open notices are closed and their threads
    // joined before the program-wide objects they use are torn down.
    w.mainWindow = true;

    const ControlSpec exitButton{.field = f::ToolbarExit,
                                 .useName = "?BUTTON7",
                                 .kind = ControlKind::Button,
                                 .text = "Exit",
                                 .rect = {0, 0, 34, 14},
                                 .placement = Placement::Toolbar,
                                 .stockIcon = StockIcon::Exit,
                                 .stdAction = stdaction::Close};
    const ControlSpec title{.field = f::Title,
                            .useName = "?STRING1",
                            .kind = ControlKind::String,
                            .text = "Marchlight",
                            .font = arialBold(36, kBlue),
                            .rect = {71, 3, 0, 0}};  // sized to its text

    w.controls = {
        menuOnBar(f::File, "?FILE", "&File"),
        item(f::File, f::FileExit, "?FILEEXIT", "&Exit", stdaction::Close),
        menuOnBar(f::Websites, "?WEBSITES", "Websites"),
        item(f::Websites, f::Quillerine, "?QUILLERINE", "Quillerine"),
        item(f::Websites, f::WebsitesProducts, "?WEBSITESPRODUCTS", "Product/Price List"),
        item(f::Websites, f::TeacherParentResources, "?WEBSITESTEACHERPARENTRESOURCES", "Teacher/parent resources"),
        item(f::Websites, f::Activities, "?WEBSITESACTIVITIES", "Activities"),
        item(f::Websites, f::Discussion, "?WEBSITESDISCUSSION", "Discussion"),
        menuOnBar(f::Ordering, "?ORDERING", "&Ordering other books", arialBold(9, kRed)),
        item(f::Ordering, f::OnlineOrdering, "?ONLINEORDERING", "Online ordering"),
        item(f::Ordering, f::SnailMailOrderingForm, "?ORDERINGSNAILMAILORDERINGFORM", "Snail mail ordering form"),
        item(0, f::EmailUs, "?EMAILUS", "Email Us"),
        menuOnBar(f::Help, "?HELP", "&Help"),
        item(f::Help, f::HelpContents, "?HELPCONTENTS", "&Contents", stdaction::HelpProgram),
        item(f::Help, f::WebHelpDiscussion, "?HELPWEBHELPDISCUSSION", "Web Help & discussion"),
        item(f::Help, f::HelpAbout, "?HELPABOUT", "About"),
        exitButton,
        bookButton(f::Ardwen, "?BUTTON3", "Ardwen", 35, 24),
        title,
        bookButton(f::Bellmoor, "?BUTTON2", "Bellmoor", 152, 28),
        bookButton(f::Cindral, "?BUTTON3:3", "Cindral", 113, 24),
        bookButton(f::Dovecrest, "?BUTTON3:2", "Dovecrest", 74, 24),
    };
    return w;
}

}  // namespace

const WindowLayout& MainLayout()
{
    static const WindowLayout layout = buildMainLayout();
    return layout;
}

MainWindow::MainWindow(WindowPtr window, ToolbarDispatcher& toolbar, Hyperlinker& links)
    : WindowController(std::move(window)), toolbar_(toolbar), links_(links)
{
}

int MainWindow::Setup()
{
    EnterProcedure(*this, "Main");
    if (const int rc = WindowController::Setup(); rc != 0)
        return rc;
    OpenProcedureWindow(*this, mainfield::Ardwen, &toolbar_);

    // Menu items only: the links get no decoration and no hot region, so the
    // object serves as the table from item to address when an item is chosen.
    const std::string base = SiteBaseAddress;
    links_.Setup();
    links_.AddLink(mainfield::Quillerine, base);
    links_.AddLink(mainfield::TeacherParentResources, base + "/resources.htm");
    links_.AddLink(mainfield::Discussion, base + "/discus/");
    links_.AddLink(mainfield::OnlineOrdering, base + "/price.htm");
    links_.AddLink(mainfield::WebHelpDiscussion, base + "/discus/");
    links_.AddLink(mainfield::EmailUs, base + "/contact.htm");
    links_.AddLink(mainfield::WebsitesProducts, base + "/price.htm");
    links_.AddLink(mainfield::Activities, base + "/activities.htm");
    links_.ResetRegions();
    ArmAlerts();
    return 0;
}

int MainWindow::Teardown()
{
    return LeaveProcedure(WindowController::Teardown());
}

int MainWindow::OnEvent()
{
    links_.DispatchEvent();
    return WindowController::OnEvent();
}

void MainWindow::OrderFormChosen()
{
    if (rt::Accepted() != mainfield::SnailMailOrderingForm)
        return;
    ViewerDocument = "order.pdf";
    // The viewer runs on this thread; the menu's loop waits until it has closed.
    WinPdf();
}

void MainWindow::AboutChosen()
{
    if (rt::Accepted() != mainfield::HelpAbout)
        return;
    // Each choice opens one more notice; nothing waits for it or keeps it.
    rt::Start("copyright", kProcedureStack);
}

int MainWindow::OnAccepted()
{
    AcceptedStep1();
    AcceptedStep2();
    OrderFormChosen();
    AboutChosen();
    const int rc = WindowController::OnAccepted();

    // The bare program file name and one blank: the book is found next to the menu.
    // A book that cannot be started shows nothing; the window looks as after a start.
    const char* command = nullptr;
    switch (rt::Accepted()) {
    case mainfield::Ardwen: command = "ardwenbk.exe "; break;
    case mainfield::Bellmoor: command = "bellmoorbk.exe "; break;
    case mainfield::Cindral: command = "cindralbk.exe "; break;
    case mainfield::Dovecrest: command = "dovecrestbk.exe "; break;
    default: break;
    }
    if (command) {
        rt::Run(command);
        Refresh(1);
    }
    return rc;
}

void Main()
{
    RunProcedureWindow("vorlane$vorl001", "P1$WINDOW", [](const WindowPtr& window) {
        ToolbarDispatcher toolbar;
        auto links = std::make_unique<Hyperlinker>(window);
        auto procWindow = std::make_unique<MainWindow>(window, toolbar, *links);
        const int response = procWindow->Execute();
        links.reset();
        procWindow.reset();
        return response;
    });
}

}  // namespace menu
