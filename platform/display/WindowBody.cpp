/*
 * Stacks the window's toolbar over its client area in a margin-free vertical layout, keeps the
 * window's model size in dialog units and reports the user's resizing to the runtime, and sends
 * Escape and Enter to the runtime's window loop. SetModelRect records the new size before the
 * resize that follows, so that resize matches the model and is not echoed back; SetClosing
 * silences both reports.
 */
#include "platform/display/WindowBody.h"

#include "platform/display/DialogUnits.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/QtControlFactory.h"
#include "platform/runtime/Runtime.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace platform {

WindowBody::WindowBody(int window, const Rect& rect, QWidget* parent)
    : QWidget(parent), window_(window), model_(rect), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void WindowBody::SetToolbar(QWidget* toolbar)
{
    gui::AssertGuiThread("WindowBody::SetToolbar");
    layout_->insertWidget(0, toolbar);
}

void WindowBody::SetClient(QWidget* client)
{
    gui::AssertGuiThread("WindowBody::SetClient");
    layout_->addWidget(client, 1);
}

void WindowBody::SetModelRect(const Rect& rect)
{
    gui::AssertGuiThread("WindowBody::SetModelRect");
    model_ = rect;
    updateGeometry();
}

QSize WindowBody::sizeHint() const
{
    // A size is preferred only when both model sides are positive; otherwise Qt's own hint stands.
    if (model_.w > 0 && model_.h > 0)
        return du::ToPixels(model_.w, model_.h);
    return QWidget::sizeHint();
}

void WindowBody::resizeEvent(QResizeEvent* event)
{
    gui::AssertGuiThread("WindowBody::resizeEvent");
    QWidget::resizeEvent(event);
    // A resize of a hidden body, or one that is closing, leaves the model as it is.
    if (closing_ || !isVisible())
        return;
    const int w = du::XFromPixels(width());
    const int h = du::YFromPixels(height());
    if (w == model_.w && h == model_.h)
        return;  // our own resize to the model's size, or less than a unit's change
    model_.w = w;
    model_.h = h;
    rt::InputSized(window_, model_);
}

void WindowBody::keyPressEvent(QKeyEvent* event)
{
    gui::AssertGuiThread("WindowBody::keyPressEvent");
    if (!closing_) {
        switch (event->key()) {
        case Qt::Key_Escape:
            rt::InputKey(window_, key::Escape);
            return event->accept();
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter armed as an alert key (for the focused control or the window) goes
            // to the window's loop; otherwise it presses the focused button.
            QWidget* focus = focusWidget();
            const int field = QtControlFactory::FieldOf(focus);
            WindowPtr w = rt::FindWindow(window_);
            const bool armed = w && (w->IsAlert(key::Enter) || (field != 0 && w->IsAlert(key::Enter, field)));
            // Only a focused button with a field, while Enter is not armed, is clicked; a
            // non-button focus, or one with field 0, sends Enter with that field to the loop.
            if (auto* button = qobject_cast<QAbstractButton*>(focus); button && !armed && field != 0)
                button->click();
            else
                rt::InputKey(window_, key::Enter, field);
            return event->accept();
        }
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform
