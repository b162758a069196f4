#pragma once
// The document browser on screen, a port the display hands out
// (DisplayPort::Browsers()). The viewer kit keeps each browser as a record of its own
// (BrowserModel.h); this port only shows it: a widget laid over a window's host
// control that shows a PDF file or a local HTML file, or an empty white area.
// Qt-free: the browser widgets live with the viewer kit, and a program that shows no
// documents never links them.
//
// Every operation may be called on any runtime thread and returns when the display
// has carried it out. A browser id the port has no widget for is ignored.

#include "platform/contract/Types.h"

#include <string>

namespace platform {

// What a local file holds, as far as the browser is concerned.
enum class DocumentKind {
    Unreadable,  // missing, a folder, empty, truncated, or of no kind the browser shows
    Pdf,         // begins with the PDF signature and ends with its end-of-file mark
    Html,        // a readable file named .htm or .html
};

class BrowserPort {
public:
    virtual ~BrowserPort() = default;
    // Lays a new browser `id` over control `host` of `window`, at `rect` (dialog
    // units). False when there is no widget for it (no screen, or the display shows
    // no such control): the browser is then a record only.
    virtual bool Create(int id, int window, int host, const Rect& rect) = 0;
    // Shows `file` as `kind`; false (and the empty area shown) when it cannot.
    virtual bool Show(int id, const std::string& file, DocumentKind kind) = 0;
    virtual void Clear(int id) = 0;                    // shows the empty area
    virtual void Place(int id, const Rect& rect) = 0;  // dialog units
    virtual void Destroy(int id) = 0;
};

}  // namespace platform
