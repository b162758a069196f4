/*
 * Runs one sheet's report. RunReport creates the report's objects and links them through a
 * ReportData on its own stack, then executes the window. Setup wires those objects together, and
 * Teardown runs the next sheet before it leaves. Each run's objects therefore stay alive while
 * every later sheet of the chain runs.
 */
#include "book/Report.h"

#include "book/Globals.h"
#include "platform/classlib/ProcedureWindow.h"

#include <memory>

namespace book {

using namespace platform;

namespace {

constexpr int kDetailBand = 1;

// Searches the book's sheets by procedure name and returns null when none matches, so Teardown
// ends the chain there.
const SheetEntry* findSheet(const std::string& procedure)
{
    for (const SheetEntry& s : Book().sheets)
        if (s.procedure == procedure)
            return &s;
    return nullptr;
}

}  // namespace

ReportWindow::ReportWindow(ProgressWindow& progress, ReportData& data) : ReportController(progress), data_(data) {}

int ReportWindow::Setup()
{
    EnterProcedure(*this, data_.entry.procedure);
    if (const int rc = WindowController::Setup(); rc != 0)
        return rc;
    OpenProcedureWindow(*this, 1, nullptr);
    data_.stepper->Setup(ValueStepper::kLettersAndDigits, ValueStepper::kStepsAtRunTime);
    data_.process->Setup(ProgressWindow::PercentText, &data_.progress, data_.stepper);
    AddCloseButton(ProgressWindow::Cancel, response::Cancelled);
    Attach(*data_.process, *data_.report, *data_.preview);
    Win()->SetText(ProgressWindow::UserString, "");
    data_.preview->ALLOWUSERZOOM = 1;
    ArmAlerts();
    return 0;
}

int ReportWindow::Teardown()
{
    const int rc = ReportController::Teardown();
    // The next sheet runs to its end, and with it the rest of the chain, before this
    // report leaves its name and frees its objects.
    if (rc == 0 && !data_.entry.next.empty())
        if (const SheetEntry* next = findSheet(data_.entry.next))
            RunReport(*next);
    return LeaveProcedure(rc);
}

int SheetProcessor::OnRecord()
{
    const int rc = RecordProcessor::OnRecord();
    // Prints the detail band after the base processing of each record, and returns the base's
    // result unchanged.
    data_.report->Print(kDetailBand);
    return rc;
}

void RunReport(const SheetEntry& entry)
{
    ReportData data{entry};
    data.progress = 0;
    auto progressWindow = std::make_unique<ProgressWindow>(entry.report.label, &data.progress);
    auto report = std::make_unique<Report>(entry.report);
    auto procWindow = std::make_unique<ReportWindow>(*progressWindow, data);
    SheetProcessor sheetProcess(data);
    ValueStepper sheetProgress;
    auto sheetPreview = std::make_unique<PreviewController>();
    sheetPreview->USERPERCENTILE = 0;
    sheetPreview->WINDOWPOSSET = 0;
    sheetPreview->WINDOWSIZESET = 0;

    data.progressWindow = progressWindow.get();
    data.report = report.get();
    data.process = &sheetProcess;
    data.stepper = &sheetProgress;
    data.preview = sheetPreview.get();

    // Execute returns only after Teardown has finished, and so after every later sheet's report;
    // its result is narrowed to a byte.
    ResponseCode = static_cast<unsigned char>(procWindow->Execute());

    // ReportWindow holds a reference to the progress window, so the progress window is freed after
    // it.
    sheetPreview.reset();
    procWindow.reset();
    report.reset();
    progressWindow.reset();
}

}  // namespace book
