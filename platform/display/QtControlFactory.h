#pragma once
// Makes the widget that shows one control of a runtime window, and shows later
// states of that control on it. Menus are the MenuBarBuilder's.
//
// Kinds: Button -> QPushButton (QToolButton on a toolbar); String -> QLabel with no
// background, and Text the same label wrapping its words; Picture -> PictureWidget,
// always under the other controls; Progress -> QProgressBar; Entry -> QLineEdit;
// Region -> an invisible widget; Host, and every kind this display does not draw
// (List, Combo), -> a plain frame, which a browser can be put into. A control the
// layout gives no size takes the size of its widget's contents. Every control's
// accessible name is its text (else its tip). GUI thread only.

#include "platform/contract/DisplayPort.h"

#include <QWidget>

namespace platform {

class QtControlFactory {
public:
    // `window`: the runtime window the controls belong to (input goes there).
    // `windowFont`: its font, whose face, size, weight and colour a control's own
    // font falls back to. `overPicture`: its controls stand over a picture or a
    // wallpaper, so buttons are drawn flat, without a face of their own.
    QtControlFactory(int window, const Font& windowFont, bool overPicture);

    QWidget* Create(const ControlState& control, QWidget* parent, bool inToolbar) const;
    void Apply(QWidget* widget, const ControlState& control) const;

    // The field a control's widget shows (0 for other widgets).
    static int FieldOf(const QObject* widget);

private:
    // Gives a new control's widget its field, its name and the control's state.
    QWidget* adopt(QWidget* widget, const ControlState& control) const;
    void applyLook(QWidget* widget, const ControlState& control) const;
    void applyGeometry(QWidget* widget, const ControlState& control) const;

    int window_;
    Font windowFont_;
    bool overPicture_;
};

}  // namespace platform
