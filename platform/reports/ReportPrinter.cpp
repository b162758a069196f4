/*
 * Prints finished pages through the display's printer and tells the user with a message box only
 * when the job failed or the sheet went to a file for lack of a printer. A successful print, or a
 * result that never ran, shows nothing.
 */
#include "platform/reports/ReportPrinter.h"

#include "platform/runtime/Runtime.h"

namespace platform {
namespace {

void tellUser(const PrintResult& r)
{
    if (!r.ran)
        return;
    MessageBoxRequest box;
    box.caption = "Print";
    if (!r.printed) {
        box.text = "The sheet could not be printed.|" + r.error;
        box.icon = MessageIcon::Exclamation;
    } else if (r.savedForLackOfPrinter) {
        box.text = "There is no printer on this system.|The sheet was saved as " + r.file;
        box.icon = MessageIcon::Information;
    } else {
        return;
    }
    rt::Display().MessageBox(box);
}

}  // namespace

PrintResult ReportPrinter::Print(const std::vector<ReportPage>& pages, const std::string& document)
{
    const PrintResult result = rt::Display().Printer().Print(pages, document);
    tellUser(result);
    return result;
}

}  // namespace platform
