#pragma once
// How the viewer kit reaches the browser widgets on screen. The widgets (QtPdf, the
// text browser) live in BrowserView.cpp; a program that shows documents installs them
// at start with InstallBrowserScreen(). A program that does not (the book programs)
// never links QtPdf, which keeps its start-up short; its browsers are records only.

#include "platform/runtime/Types.h"
#include "platform/viewerkit/DocumentAddress.h"

#include <string>

namespace platform {

struct BrowserScreen {
    bool (*create)(int id, int window, int host, const Rect& rect);
    bool (*show)(int id, const std::string& file, DocumentKind kind);
    void (*clear)(int id);
    void (*place)(int id, const Rect& rect);
    void (*destroy)(int id);
};

// Installs the Qt browser widgets (defined with them, in BrowserView.cpp).
void InstallBrowserScreen();
// The installed widgets; nullptr when the program installed none.
const BrowserScreen* InstalledBrowserScreen();

}  // namespace platform
