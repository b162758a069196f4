/*
 * Turns a book's content into the runtime's procedure table, mapping each page name to RunPage,
 * each sheet name to RunReport and each missing name to MissingProcedure. Every layout is added to
 * the registry before the table is set.
 */
#include "book/Procedures.h"

#include "book/Globals.h"
#include "book/Page.h"
#include "book/Report.h"
#include "platform/runtime/Runtime.h"

namespace book {

using namespace platform;

void MissingProcedure(const std::string& name)
{
    ProgramErrors->RaiseWithText(msg::ProcedureNotDefined, name);
    rt::SetKeyCode(0);
    ResponseCode = 2;
}

void RegisterContent(const BookContent& content)
{
    LayoutRegistry::Add(content.frame);
    for (const PageEntry& page : content.pages)
        LayoutRegistry::Add(page.layout);

    ProcedureTable table;
    // The lambdas hold references into content, so content must outlive every run of the table.
    for (const PageEntry& page : content.pages)
        table[page.procedure] = [&page] { RunPage(page); };
    // Only the first sheet is STARTed; each later one is called by the one before.
    for (const SheetEntry& sheet : content.sheets)
        table[sheet.procedure] = [&sheet] { RunReport(sheet); };
    for (const std::string& name : content.missingProcedures)
        table[name] = [name] { MissingProcedure(name); };
    rt::SetProcedures(table);
}

}  // namespace book
