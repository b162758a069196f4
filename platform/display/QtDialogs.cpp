/*
 * Shows a runtime message box as a modeless QMessageBox and reports the chosen button's 1-based
 * number through a callback. Each button carries its number in a property, and the finished
 * handler reads it from the clicked button. When no numbered button was clicked, the handler
 * reports the cancel answer instead.
 */
#include "platform/display/QtDialogs.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtLook.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace platform {
namespace {

constexpr const char* kAnswerProperty = "quilleryAnswer";

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// open() would make a dialog with an owner modal to it; the owner's thread waits
// for the answer anyway, and the rest of the program (the frame, the other pages)
// goes on.
void ShowModeless(QDialog* dialog)
{
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
}

int MessageBoxCancelAnswer(const MessageBoxRequest& request)
{
    // The last button is the cancel answer. With no buttons given, the box shows only OK, so the
    // answer is 1.
    return std::max<int>(1, int(request.buttons.size()));
}

QDialog* OpenMessageBox(const MessageBoxRequest& request, QWidget* owner, std::function<void(int)> onAnswer)
{
    gui::AssertGuiThread("OpenMessageBox");
    auto* box = new QMessageBox(owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(look::FromUtf8(request.caption));
    box->setTextFormat(Qt::PlainText);
    // Each '|' in the program's text starts a new line in the box.
    box->setText(look::FromUtf8(request.text).replace(u'|', u'\n'));
    box->setIcon(toQtIcon(request.icon));

    std::vector<QPushButton*> buttons;
    if (request.buttons.empty()) {
        buttons.push_back(box->addButton(QMessageBox::Ok));
    } else {
        // One role for all keeps them in the order the program gave.
        for (const std::string& text : request.buttons)
            buttons.push_back(box->addButton(look::FromUtf8(text), QMessageBox::AcceptRole));
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setProperty(kAnswerProperty, int(i + 1));
    // An out-of-range default is pulled into range: with three buttons, 0 becomes 1 and 7 becomes
    // 3.
    const int def = std::clamp(request.defaultButton, 1, int(buttons.size()));
    box->setDefaultButton(buttons[std::size_t(def - 1)]);
    // Escape presses the last button, whose number equals the cancel answer.
    box->setEscapeButton(buttons.back());

    const int cancelAnswer = MessageBoxCancelAnswer(request);
    // The box is the connection's context, so the handler goes away with the box.
    QObject::connect(box, &QDialog::finished, box, [box, cancelAnswer, onAnswer = std::move(onAnswer)] {
        const QAbstractButton* clicked = box->clickedButton();
        const int answer = clicked ? clicked->property(kAnswerProperty).toInt() : 0;
        onAnswer(answer > 0 ? answer : cancelAnswer);
    });
    ShowModeless(box);
    return box;
}

}  // namespace platform
