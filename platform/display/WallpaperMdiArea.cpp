#include "platform/display/WallpaperMdiArea.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtLook.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>

namespace platform {
namespace {

// How far to scroll along one axis so that [low, high] lies inside [viewLow,
// viewHigh]; the low end wins where both cannot.
int shiftToShow(int low, int high, int viewLow, int viewHigh)
{
    int shift = 0;
    if (high > viewHigh)
        shift = high - viewHigh;
    if (low - shift < viewLow)
        shift = low - viewLow;
    return shift;
}

// Watches the focus coming to a control inside the area (an application-wide filter:
// the focus event goes to the control itself).
class FocusInView : public QObject {
public:
    explicit FocusInView(WallpaperMdiArea* area) : QObject(area), area_(area)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || !control->window()->testAttribute(Qt::WA_KeyboardFocusChange) ||
            !area_->viewport()->isAncestorOf(control))
            return false;
        // After the events already waiting: a page that has just opened has its scroll
        // range set by then.
        QMetaObject::invokeMethod(
            area_,
            [area = area_, focused = QPointer<QWidget>(control)] {
                if (focused && focused->hasFocus())
                    area->ScrollIntoView(focused);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    WallpaperMdiArea* area_;
};

}  // namespace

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

    new FocusInView(this);
}

void WallpaperMdiArea::ScrollIntoView(const QWidget* control)
{
    gui::AssertGuiThread("WallpaperMdiArea::ScrollIntoView");
    const QRect view = viewport()->rect();
    const QRect place(control->mapTo(viewport(), QPoint(0, 0)), control->size());
    // Scrolling by one moves the child windows by one the other way.
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    across->setValue(across->value() + shiftToShow(place.left(), place.right(), view.left(), view.right()));
    down->setValue(down->value() + shiftToShow(place.top(), place.bottom(), view.top(), view.bottom()));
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
