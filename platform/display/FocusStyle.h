#pragma once
// The application's style: Qt's Fusion, the style the windows were designed in
// (whatever the desktop's style; DesignedLook.h), with a focus mark that a keyboard user
// can see on every kind of control, flat buttons over a picture included, and along
// the frame of an area that takes the keyboard (a document being shown). The frame's
// page area is left bare: when it has the focus, no control has it.
//
// The mark is a rectangle around the control's contents, dotted in the control's own
// text colour over a solid line in a contrasting one (black beside light text, white
// beside dark text), so it stands out against any picture behind it. As on the
// platform the programs come from, it shows once the keyboard has been used in the
// window: the first key pressed there turns it on for good, and a user who only
// clicks never sees it. A menu bar that holds the keyboard (Alt, or Alt+F then
// Escape) shows its current title as selected, so Space or Enter there is no
// surprise. Nothing is moved, resized or recoloured: the mark is drawn inside the
// control's own rectangle. GUI thread only.

#include <QColor>
#include <QProxyStyle>

class QPainter;
class QRect;

namespace platform {

class FocusStyle : public QProxyStyle {
public:
    // Over Fusion, whatever style the desktop names.
    FocusStyle();

    // Makes the application's style a FocusStyle and starts listening for the first
    // key pressed in each window. Once per application; later calls do nothing.
    static void Install();

    // Draws the mark around `rect` for a control whose text is `text`.
    static void DrawMark(QPainter* painter, const QRect& rect, const QColor& text);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform
