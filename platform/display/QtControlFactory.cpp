#include "platform/display/QtControlFactory.h"

#include "platform/display/DesignedLook.h"
#include "platform/display/DialogUnits.h"
#include "platform/display/GuiBridge.h"
#include "platform/display/PictureWidget.h"
#include "platform/display/QtLook.h"
#include "platform/runtime/Runtime.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>

#include <algorithm>

namespace platform {
namespace {

constexpr const char* kFieldProperty = "quilleryField";

// What a screen reader says: the text where it has a letter or a digit. A control
// that shows only an icon or symbols (">>") says its tip, else its plain word, else
// the name of its stock picture.
QString accessibleName(const ControlState& c)
{
    const QString text = look::WithoutAccessKeys(c.text);
    if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetterOrNumber(); }))
        return text;
    if (!c.tip.empty())
        return look::FromUtf8(c.tip);
    if (!c.spokenName.empty())
        return look::FromUtf8(c.spokenName);
    if (c.stockIcon != StockIcon::None)
        return look::StockName(c.stockIcon);
    return text;
}

void setTextColour(QWidget* widget, Colour colour)
{
    QPalette pal = widget->palette();
    if (look::IsSet(colour)) {
        const QColor qc = look::ToQColor(colour);
        pal.setColor(QPalette::WindowText, qc);
        pal.setColor(QPalette::ButtonText, qc);
        pal.setColor(QPalette::Text, qc);
    } else {
        // The designed default, whatever palette the desktop's theme has just set.
        const QPalette normal = designedlook::Palette();
        pal.setColor(QPalette::WindowText, normal.color(QPalette::WindowText));
        pal.setColor(QPalette::ButtonText, normal.color(QPalette::ButtonText));
        pal.setColor(QPalette::Text, normal.color(QPalette::Text));
    }
    widget->setPalette(pal);
}

// One maker per kind of control. Each makes the widget and connects the user's input
// to the runtime; Create then gives it its field, its name and the control's state.

QWidget* makeButton(QWidget* parent, int window, int field, bool inToolbar, bool flat)
{
    QAbstractButton* button = nullptr;
    if (inToolbar) {
        auto* tool = new QToolButton(parent);
        tool->setAutoRaise(false);
        button = tool;
    } else {
        auto* push = new QPushButton(parent);
        push->setAutoDefault(false);
        push->setFlat(flat);
        button = push;
    }
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [window, field] { rt::InputAccepted(window, field); });
    return button;
}

QWidget* makeLabel(QWidget* parent, const ControlState& c)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(c.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(c.kind == ControlKind::Text);
    // Lyric lines stand over the picture: no background, and a click on them is
    // a click on the window.
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QWidget* makeProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    return bar;
}

QWidget* makeEntry(QWidget* parent, int window, int field)
{
    auto* edit = new QLineEdit(parent);
    // Enter armed as an alert key on the entry: the typed text goes into the model
    // first, so that the window finds it there when the alert key (sent by the
    // window body) arrives; then it is no longer news for the handler below.
    // Leaving the entry (or Enter not armed) after typing: what the user typed
    // becomes the control's text in the model, then the control's accepted event
    // tells its window.
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit, window, field] {
        WindowPtr w = rt::FindWindow(window);
        if (!w || !w->IsAlert(key::Enter, field))
            return;
        w->SetText(field, edit->text().toStdString());
        edit->setModified(false);
    });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, window, field] {
        if (!edit->isModified())
            return;
        edit->setModified(false);
        if (WindowPtr w = rt::FindWindow(window)) {
            w->SetText(field, edit->text().toStdString());
            rt::InputAccepted(window, field);
        }
    });
    return edit;
}

QWidget* makeRegion(QWidget* parent)
{
    auto* region = new QWidget(parent);
    region->setAttribute(Qt::WA_TransparentForMouseEvents);
    return region;
}

QWidget* makeHost(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

}  // namespace

QtControlFactory::QtControlFactory(int window, const Font& windowFont, bool overPicture)
    : window_(window), windowFont_(windowFont), overPicture_(overPicture)
{
}

int QtControlFactory::FieldOf(const QObject* widget)
{
    return widget ? widget->property(kFieldProperty).toInt() : 0;
}

QWidget* QtControlFactory::Create(const ControlState& c, QWidget* parent, bool inToolbar) const
{
    gui::AssertGuiThread("QtControlFactory::Create");
    QWidget* widget = nullptr;
    switch (c.kind) {
    case ControlKind::Button:
        widget = makeButton(parent, window_, c.field, inToolbar, overPicture_);
        break;
    case ControlKind::String:
    case ControlKind::Text:
        widget = makeLabel(parent, c);
        break;
    case ControlKind::Picture:
        widget = new PictureWidget(parent);
        break;
    case ControlKind::Progress:
        widget = makeProgressBar(parent);
        break;
    case ControlKind::Entry:
        widget = makeEntry(parent, window_, c.field);
        break;
    case ControlKind::Region:
        widget = makeRegion(parent);
        break;
    default:
        // Host (a browser goes into it) and kinds this display does not draw.
        widget = makeHost(parent);
        break;
    }
    return adopt(widget, c);
}

QWidget* QtControlFactory::adopt(QWidget* widget, const ControlState& c) const
{
    widget->setProperty(kFieldProperty, c.field);
    widget->setObjectName(c.useName.empty() ? QStringLiteral("field%1").arg(c.field)
                                            : look::FromUtf8(c.useName));
    Apply(widget, c);
    return widget;
}

void QtControlFactory::Apply(QWidget* widget, const ControlState& c) const
{
    gui::AssertGuiThread("QtControlFactory::Apply");
    applyLook(widget, c);
    applyGeometry(widget, c);
    widget->setEnabled(!c.disabled);
    widget->setVisible(!c.hidden);
    if (dynamic_cast<PictureWidget*>(widget))
        widget->lower();
}

void QtControlFactory::applyLook(QWidget* widget, const ControlState& c) const
{
    const QString text = look::FromUtf8(c.text);
    widget->setFont(look::ToQFont(c.font, windowFont_));
    setTextColour(widget, look::TextColour(c.font, windowFont_));
    widget->setAccessibleName(accessibleName(c));
    widget->setToolTip(look::FromUtf8(c.tip));

    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
        QIcon icon = c.stockIcon != StockIcon::None ? look::Stock(c.stockIcon) : look::LoadIcon(c.icon);
        button->setIcon(icon);
        if (!icon.isNull()) {
            const int h = c.rect.h > 0 ? du::YToPixels(c.rect.h) : 32;
            const int side = std::clamp(h * 2 / 3, 16, 48);
            button->setIconSize(QSize(side, side));
        }
        if (auto* tool = qobject_cast<QToolButton*>(widget))
            tool->setToolButtonStyle(text.isEmpty()  ? Qt::ToolButtonIconOnly
                                     : icon.isNull() ? Qt::ToolButtonTextOnly
                                                     : Qt::ToolButtonTextBesideIcon);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        bar->setValue(std::clamp(c.value, 0, 100));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* picture = dynamic_cast<PictureWidget*>(widget)) {
        picture->SetPicture(c.picture);
    }
    if (look::IsSet(c.background)) {
        QPalette pal = widget->palette();
        pal.setColor(QPalette::Window, look::ToQColor(c.background));
        pal.setColor(QPalette::Button, look::ToQColor(c.background));
        widget->setPalette(pal);
        widget->setAutoFillBackground(true);
    }
}

void QtControlFactory::applyGeometry(QWidget* widget, const ControlState& c) const
{
    QRect rect = du::ToPixels(c.rect);
    if (c.rect.w <= 0 || c.rect.h <= 0) {
        // No size set: the control takes the size of its text.
        const QSize hint = widget->sizeHint().expandedTo(QSize(1, 1));
        if (c.rect.w <= 0)
            rect.setWidth(hint.width());
        if (c.rect.h <= 0)
            rect.setHeight(hint.height());
    }
    widget->setGeometry(rect);
}

}  // namespace platform
