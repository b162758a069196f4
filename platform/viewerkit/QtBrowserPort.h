#pragma once
// The viewer kit's browser port for a Qt display (see BrowserPort.h): the browser
// widgets of BrowserView.h laid over the host controls the display shows. Each
// operation runs on the GUI thread while the calling runtime thread waits.
//
// A program that shows documents passes BrowserScreenPorts() to RunProgram; the others
// never link QtPdf, which keeps their start-up short.

#include "platform/contract/BrowserPort.h"
#include "platform/display/ScreenPorts.h"

namespace platform {

class QtScreen;

class QtBrowserPort : public BrowserPort {
public:
    explicit QtBrowserPort(QtScreen& screen) : screen_(screen) {}

    bool Create(int id, int window, int host, const Rect& rect) override;
    bool Show(int id, const std::string& file, DocumentKind kind) override;
    void Clear(int id) override;
    void Place(int id, const Rect& rect) override;
    void Destroy(int id) override;

private:
    QtScreen& screen_;
};

// The viewer kit's ports for a Qt display: the document browser.
ScreenPorts BrowserScreenPorts();

}  // namespace platform
