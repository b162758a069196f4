#pragma once
// The document viewer ("Win:pdf"): the price list in an embedded browser, opened
// from the ordering menu's snail-mail item, with a button to the series' web site
// and Exit. It runs on the calling thread and returns when its window has closed.
//
// The window also holds a path prompt, a path entry and a lookup button for showing
// another document. They stay hidden: nothing in the viewer shows them, but their
// handling is the window's all the same.

#include "menu/ViewerFrame.h"
#include "platform/classlib/WindowController.h"
#include "platform/contract/Layout.h"

namespace menu {

// Field numbers of the viewer window, in declaration order.
namespace viewerfield {
constexpr int Website = 1;     // ?BUTTON2
constexpr int Exit = 2;        // ?BUTTON3
constexpr int PathPrompt = 3;  // ?FEPATHSTRING, hidden
constexpr int Path = 4;        // ?FEPATH, hidden, bound to ViewerPath
constexpr int Lookup = 5;      // ?FEFILELOOKUP, hidden
constexpr int Host = 6;        // ?FECONTROL: the browser stands over it
}  // namespace viewerfield

inline constexpr const char* kViewerLabel = "vorlane$vorl004";
inline constexpr const char* kViewerDocument = "price.pdf";
inline constexpr const char* kLookupTitle = "Choose File to View";
// The ".htm" and ".html" pairs come twice, as the window always offered them.
inline constexpr const char* kLookupFilter =
    "Htm|*.htm|Html|*.html|Htm|*.htm|Html|*.html|PDF|*.pdf|All Files|*.*";

// The built-in layout of the viewer window ("vorlane$vorl004", "P1$WINDOW").
const platform::WindowLayout& ViewerLayout();

void WinPdf();

// The viewer window's object with its own hooks.
class ViewerWindow : public platform::WindowController {
public:
    ViewerWindow(platform::WindowPtr window, ViewerFrame& frame);

    int Setup() override;
    int Teardown() override;
    int FirstOpen() override;
    int OnAccepted() override;
    int OnEvent() override;
    int OnFieldEvent() override;
    int OnWindowEvent() override;

private:
    void LoadTypedPath();
    void LookupFile();
    void ReleaseViewer();

    ViewerFrame& frame_;
};

}  // namespace menu
