/*
 * Writes X window properties directly over Qt's XCB connection. An empty title overwrites the name
 * Qt gives an untitled top-level window, and the desktop entry's name goes into a property Qt
 * leaves unset. Both paths find the connection through Qt's X11 native interface and return early
 * without it, intern each atom once, write the property, then flush.
 */
#include "platform/display/SystemTitle.h"

#include "platform/display/GuiBridge.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Asks the server for the atom of `name` and waits for the reply; a failed request leaves
// XCB_ATOM_NONE, and freeing the null reply does nothing.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t found = XCB_ATOM_NONE;
    if (reply)
        found = reply->atom;
    std::free(reply);
    return found;
}

// The X connection of Qt's X platform, or null on any other platform.
xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Sets the UTF-8 text `property` of `window`; false when the server gave no atom for it.
bool setUtf8Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, const QByteArray& text)
{
    // Interned on the first call only; later calls reuse it.
    static const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return false;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, utf8, 8,
                        static_cast<std::uint32_t>(text.size()), text.constData());
    return true;
}

}  // namespace

void KeepEmptyTitleEmpty(QWidget* window)
{
    gui::AssertGuiThread("KeepEmptyTitleEmpty");
    // Returns before touching X for a child widget, a titled window, or one whose native window is
    // not made yet, since winId() would make it.
    if (!window || !window->isWindow() || !window->windowTitle().isEmpty() ||
        !window->testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // Qt wrote the program's name into _NET_WM_NAME, which window managers prefer.
    const auto id = static_cast<xcb_window_t>(window->winId());
    static const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    setUtf8Property(connection, id, netWmName, QByteArray());
    // The older WM_NAME gets an empty Latin-1 string too, for window managers that read only it.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
}

void NameDesktopEntry(QWindow* window)
{
    gui::AssertGuiThread("NameDesktopEntry");
    const QByteArray entry = QGuiApplication::desktopFileName().toUtf8();
    if (!window || !window->isTopLevel() || entry.isEmpty())
        return;
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    static const xcb_atom_t desktopFile = atom(connection, "_KDE_NET_WM_DESKTOP_FILE");
    if (setUtf8Property(connection, static_cast<xcb_window_t>(window->winId()), desktopFile, entry))
        xcb_flush(connection);
}

}  // namespace platform
