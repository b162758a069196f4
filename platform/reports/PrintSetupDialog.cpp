#include "platform/reports/PrintSetupDialog.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtDialogs.h"
#include "platform/reports/PrintModule.h"

#include <QDialog>

namespace platform {

QDialog* OpenPrintSetup(QPrinter* printer, QWidget* owner, std::function<void(int)> onAnswer)
{
    gui::AssertGuiThread("OpenPrintSetup");
    PrintKit* kit = printmodule::Kit();
    if (!kit) {  // no printer support: nothing to set up
        onAnswer(0);
        return nullptr;
    }
    QDialog* dialog = kit->MakePrintSetup(printer, owner);
    QObject::connect(dialog, &QDialog::finished, dialog, [onAnswer = std::move(onAnswer)](int result) {
        onAnswer(result == QDialog::Accepted ? 1 : 0);
    });
    ShowModeless(dialog);
    return dialog;
}

}  // namespace platform
