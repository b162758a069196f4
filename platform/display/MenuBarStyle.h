#pragma once
// Lets single titles on a menu bar carry their own font and text colour (a menu in
// red bold letters), which QMenuBar by itself does not offer: the style measures
// and draws those titles with their own font and colour, and every other title as
// the application's style does. A widget's own style replaces the application's, so
// it is a FocusStyle too: the bar still shows the title that holds the keyboard.

#include "platform/display/FocusStyle.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QString>

namespace platform {

class MenuBarStyle : public FocusStyle {
public:
    MenuBarStyle();

    // The title with this text (access-key marks included) is drawn so.
    void SetTitleLook(const QString& text, const QFont& font, const QColor& colour);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    struct Look {
        QFont font;
        QColor colour;  // invalid: the bar's own text colour
    };
    QMap<QString, Look> looks_;
};

}  // namespace platform
