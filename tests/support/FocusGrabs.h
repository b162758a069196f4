#pragma once
// For the display tests of the keyboard focus: grabs of a control with and without
// the focus as the user sees it (with the picture behind it), what the focus mark
// changed between them, and grabs of a menu bar title around the bar's keyboard mode.
// GUI thread (the test's main thread, see QtTestLoop.h).

#include "support/QtTestLoop.h"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

// The place of `widget` as its window draws it, with what lies behind it. A window
// inside a frame is grabbed alone, so that another one over it does not hide it.
inline QImage GrabInPlace(QWidget* widget)
{
    QWidget* window = widget;
    while (!window->isWindow() && !qobject_cast<QMdiSubWindow*>(window))
        window = window->parentWidget();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

inline bool closeTo(QColor x, QColor y)
{
    return std::abs(x.red() - y.red()) + std::abs(x.green() - y.green()) + std::abs(x.blue() - y.blue()) < 24;
}

// The pixels in which a later grab of one place differs from an earlier one.
class Change {
public:
    Change(const QImage& before, const QImage& after)
        : before_(before.convertToFormat(QImage::Format_RGB32)), after_(after.convertToFormat(QImage::Format_RGB32))
    {
        if (before_.size() != after_.size())
            return;
        for (int y = 0; y < after_.height(); ++y)
            for (int x = 0; x < after_.width(); ++x)
                if (changed(x, y)) {
                    ++pixels_;
                    bounds_ |= QRect(x, y, 1, 1);
                }
    }
    int Pixels() const { return pixels_; }
    QRect Bounds() const { return bounds_; }  // null when nothing changed
    // How many of the changed pixels are close to `colour` in the later grab.
    int Near(QColor colour) const
    {
        int count = 0;
        for (int y = 0; y < after_.height() && pixels_ > 0; ++y)
            for (int x = 0; x < after_.width(); ++x)
                if (changed(x, y) && closeTo(after_.pixelColor(x, y), colour))
                    ++count;
        return count;
    }

private:
    bool changed(int x, int y) const { return before_.pixel(x, y) != after_.pixel(x, y); }

    QImage before_, after_;
    int pixels_ = 0;
    QRect bounds_;
};

// Gives `control` the keyboard focus and waits until it has it.
inline bool FocusOn(QWidget* control)
{
    control->setFocus(Qt::OtherFocusReason);
    return PumpUntil([control] { return QApplication::focusWidget() == control; });
}

struct FocusGrabs {
    QImage focused;    // with the keyboard focus, after a key press in the window
    QImage unfocused;  // the same place once the focus has gone
};

// What a keyboard user sees of `control` with and without the focus: it takes the
// focus, a key that does nothing (Shift) is pressed there, then the focus goes.
inline FocusGrabs GrabWithAndWithoutFocus(QWidget* control)
{
    FocusGrabs grabs;
    EXPECT_TRUE(FocusOn(control));
    QTest::keyClick(control, Qt::Key_Shift);
    QCoreApplication::processEvents();
    grabs.focused = GrabInPlace(control);
    control->clearFocus();
    EXPECT_TRUE(PumpUntil([control] { return !control->hasFocus(); }));
    QCoreApplication::processEvents();
    grabs.unfocused = GrabInPlace(control);
    return grabs;
}

// The focus mark: a frame around the control's contents, not a speck, dotted in the
// control's text colour over a contrasting colour that shows on any picture.
inline void ExpectFocusMark(const FocusGrabs& grabs, QColor text)
{
    ASSERT_EQ(grabs.focused.size(), grabs.unfocused.size()) << "the focus changes the control's size";
    const Change change(grabs.unfocused, grabs.focused);
    ASSERT_GT(change.Pixels(), 0) << "the focus changes no pixel of the control";
    const QSize size = grabs.focused.size();
    EXPECT_GT(change.Bounds().width(), size.width() * 3 / 4) << "the mark is not a frame around the contents";
    EXPECT_GT(change.Bounds().height(), size.height() * 2 / 3) << "the mark is not a frame around the contents";
    const QColor edge = qGray(text.rgb()) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
    const int perimeter = change.Bounds().width() + change.Bounds().height();
    EXPECT_GT(change.Near(text), perimeter / 4) << "too few dots in the text colour";
    EXPECT_GT(change.Near(edge), perimeter / 2) << "too little of the contrasting edge";
}

struct TitleGrabs {
    QImage before;        // the bar as it opened
    QImage keyboardMode;  // after Alt+<key> and Escape: the title holds the keyboard
    QImage after;         // after a second Escape: the bar has let the keyboard go
    bool heldKeyboard = false;
};

// Alt+`accessKey` opens the title's menu, Escape closes it and leaves the bar in its
// keyboard mode, a second Escape ends that mode. `title` is the title's action; a
// control of the bar's window must have the keyboard focus.
inline TitleGrabs GrabKeyboardMode(QMenuBar* bar, QAction* title, Qt::Key accessKey)
{
    TitleGrabs grabs;
    const auto grabTitle = [&] { return bar->grab(bar->actionGeometry(title)).toImage(); };
    grabs.before = grabTitle();
    // The keys go where the keyboard focus is, as a user's do.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != bar->window())
        return grabs;
    QTest::keyClick(focus, accessKey, Qt::AltModifier);
    if (!PumpUntil([] { return QApplication::activePopupWidget() != nullptr; }))
        return grabs;
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    if (!PumpUntil([] { return QApplication::activePopupWidget() == nullptr; }))
        return grabs;
    // The window is active again a moment after its menu has closed.
    grabs.heldKeyboard = PumpUntil([&] { return bar->hasFocus() && bar->activeAction() == title; });
    grabs.keyboardMode = grabTitle();
    QTest::keyClick(bar, Qt::Key_Escape);
    PumpUntil([bar] { return !bar->hasFocus(); });
    // The offscreen platform leaves the closed menu its active window, where a window
    // manager gives the activation back to the window the menu belonged to.
    QWidget* window = bar->window();
    window->activateWindow();
    PumpUntil([window] { return QApplication::activeWindow() == window; });
    grabs.after = grabTitle();
    return grabs;
}

}  // namespace testsupport
