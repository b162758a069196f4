#include "platform/reports/PrintSetupDialog.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/QtDialogs.h"

#include <QPrintDialog>

namespace platform {

QDialog* OpenPrintSetup(QPrinter* printer, QWidget* owner, std::function<void(int)> onAnswer)
{
    gui::AssertGuiThread("OpenPrintSetup");
    auto* dialog = new QPrintDialog(printer, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print Setup"));
    // Setting up chooses printer and paper; there is nothing to print yet.
    dialog->setOptions(QAbstractPrintDialog::PrintShowPageSize);
    QObject::connect(dialog, &QDialog::finished, dialog, [onAnswer = std::move(onAnswer)](int result) {
        onAnswer(result == QDialog::Accepted ? 1 : 0);
    });
    ShowModeless(dialog);
    return dialog;
}

}  // namespace platform
