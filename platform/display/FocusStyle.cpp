#include "platform/display/FocusStyle.h"

#include "platform/display/GuiBridge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPen>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform {
namespace {

// Set while a push button is drawn: whether the base style already asked for the
// focus frame, which this style then drew as its mark.
bool markDrawn = false;

bool showsFocus(const QStyleOption* option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

QColor textColour(const QStyleOption* option, const QWidget* widget)
{
    return option->palette.color(qobject_cast<const QAbstractButton*>(widget) ? QPalette::ButtonText
                                                                                : QPalette::Text);
}

}  // namespace

FocusStyle::FocusStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FocusStyle::Install()
{
    gui::AssertGuiThread("FocusStyle::Install");
    if (dynamic_cast<FocusStyle*>(QApplication::style()))
        return;
    auto* style = new FocusStyle;
    QApplication::setStyle(style);  // the application owns it from here on
    qApp->installEventFilter(style);
}

void FocusStyle::DrawMark(QPainter* painter, const QRect& rect, const QColor& text)
{
    if (rect.width() < 3 || rect.height() < 3)
        return;
    const QColor edge = qGray(text.rgb()) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    // The contrasting colour under the dots and as a line just inside them: whatever
    // the picture behind, one of the two colours stands out from it.
    painter->setPen(QPen(edge, 0));
    painter->drawRect(outer);
    painter->drawRect(outer.adjusted(1, 1, -1, -1));
    QPen dots(text, 0, Qt::CustomDashLine);
    dots.setDashPattern({1, 1});
    painter->setPen(dots);
    painter->drawRect(outer);
    painter->restore();
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (element == PE_FrameFocusRect && (option->state & State_KeyboardFocusChange)) {
        DrawMark(painter, option->rect, textColour(option, widget));
        markDrawn = true;
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == CE_PushButton) {
        // Some styles draw a push button's focus frame themselves (then it is the mark
        // above), others only tint a raised button and leave a flat one as it was.
        markDrawn = false;
        QProxyStyle::drawControl(element, option, painter, widget);
        if (showsFocus(option) && !markDrawn)
            DrawMark(painter, proxy()->subElementRect(SE_PushButtonFocusRect, option, widget),
                     textColour(option, widget));
        markDrawn = false;
        return;
    }
    if (element == CE_ShapedFrame && showsFocus(option) && !qobject_cast<const QMdiArea*>(widget)) {
        // A framed area that takes the keyboard (a document, a page preview): the mark
        // runs along its frame, the one part of it that its contents leave visible.
        QProxyStyle::drawControl(element, option, painter, widget);
        DrawMark(painter, option->rect, option->palette.color(QPalette::Text));
        return;
    }
    if (element == CE_MenuBarItem && (option->state & State_Selected) && !(option->state & State_Sunken) &&
        qobject_cast<const QMenuBar*>(widget) && widget->hasFocus()) {
        // The bar holds the keyboard with no menu open: its current title looks as it
        // does while its menu is open. (A title under the mouse is current too, but
        // then the bar does not have the focus.)
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem own = *item;
            own.state |= State_Sunken;
            return QProxyStyle::drawControl(element, &own, painter, widget);
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

bool FocusStyle::eventFilter(QObject* watched, QEvent* event)
{
    // Any key, not only Tab: Space on the focused button, an arrow, Alt for the menu.
    // A shortcut reaches the focused widget only as its override request.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        watched->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window)
                focus->update();
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

}  // namespace platform
