#include "platform/display/WallpaperMdiArea.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtLook.h"

#include <QKeySequence>
#include <QMdiSubWindow>
#include <QPainter>
#include <QShortcut>

namespace platform {

WallpaperMdiArea::WallpaperMdiArea(QWidget* parent) : QMdiArea(parent)
{
    // A page is taller than the frame's page area at the frame's own size: scroll bars
    // show whenever a child window reaches past an edge, so every control stays in reach.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The frame's window keys, wherever the focus is in the frame. Ctrl+F4 closes the
    // active page as its close box does: the page's window is asked, and its own loop
    // ends it. Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous page.
    const auto addKey = [this](QKeyCombination key, auto action) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(Qt::CTRL | Qt::Key_F4, [this] {
        if (QMdiSubWindow* page = activeSubWindow())
            page->close();
    });
    addKey(Qt::CTRL | Qt::Key_F6, [this] { activateNextSubWindow(); });
    addKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F6, [this] { activatePreviousSubWindow(); });
}

void WallpaperMdiArea::SetBackground(Colour colour)
{
    gui::AssertGuiThread("WallpaperMdiArea::SetBackground");
    if (look::IsSet(colour))
        setBackground(look::ToQColor(colour));
}

void WallpaperMdiArea::SetWallpaper(const std::string& fileName)
{
    gui::AssertGuiThread("WallpaperMdiArea::SetWallpaper");
    wallpaper_.Set(fileName);
    viewport()->update();
}

void WallpaperMdiArea::ArrangeIcons()
{
    gui::AssertGuiThread("WallpaperMdiArea::ArrangeIcons");
    const QRect area = viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    for (QMdiSubWindow* sub : subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height());
        x += size.width();
    }
}

void WallpaperMdiArea::paintEvent(QPaintEvent* event)
{
    gui::AssertGuiThread("WallpaperMdiArea::paintEvent");
    if (!wallpaper_.IsNamed())
        return QMdiArea::paintEvent(event);
    QPainter painter(viewport());
    wallpaper_.Paint(painter, viewport()->rect());
}

}  // namespace platform
