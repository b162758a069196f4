#include "platform/reports/PrintSetupDialog.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtDialogs.h"
#include "platform/reports/PrintModule.h"

#include <QDialog>

namespace platform {

QDialog* OpenPrintSetup(QPrinter* printer, QWidget* owner, std::function<void(int)> onAnswer)
{
    gui::AssertGuiThread("OpenPrintSetup");
    // A printer is made by the printer support, so that is loaded by now.
    QDialog* dialog = printmodule::Kit()->MakePrintSetup(printer, owner);
    QObject::connect(dialog, &QDialog::finished, dialog, [onAnswer = std::move(onAnswer)](int result) {
        onAnswer(result == QDialog::Accepted ? 1 : 0);
    });
    ShowModeless(dialog);
    return dialog;
}

}  // namespace platform
