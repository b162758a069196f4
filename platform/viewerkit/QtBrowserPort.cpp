/*
 * Forwards each browser-port call to the browserview functions on the GUI thread through
 * gui::Call, copying ids, rects and file names into the lambda. Create also turns the display's
 * window and control numbers into the host widget there.
 */
#include "platform/viewerkit/QtBrowserPort.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtScreen.h"
#include "platform/viewerkit/BrowserView.h"

namespace platform {

bool QtBrowserPort::Create(int id, int window, int host, const Rect& rect)
{
    QtScreen& screen = screen_;
    // Without a GUI thread serving requests there is nobody to show a widget.
    return gui::IsAttached() &&
           gui::Call<bool>([&screen, id, window, host, rect] {
               // When the host widget is gone, browserview::Create returns false and no widget
               // exists for `id`.
               return browserview::Create(id, screen.ControlWidget(window, host), rect);
           });
}

bool QtBrowserPort::Show(int id, const std::string& file, DocumentKind kind)
{
    return gui::Call<bool>([id, file, kind] { return browserview::Show(id, file, kind); });
}

void QtBrowserPort::Clear(int id)
{
    gui::Call<void>([id] { browserview::Clear(id); });
}

void QtBrowserPort::Place(int id, const Rect& rect)
{
    gui::Call<void>([id, rect] { browserview::Place(id, rect); });
}

void QtBrowserPort::Destroy(int id)
{
    gui::Call<void>([id] { browserview::Destroy(id); });
}

ScreenPorts BrowserScreenPorts()
{
    ScreenPorts ports;
    ports.browsers = [](QtScreen& screen) { return std::make_unique<QtBrowserPort>(screen); };
    return ports;
}

}  // namespace platform
