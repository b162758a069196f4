#pragma once
// The report family: the title sheet and every book sheet is one procedure of this
// family, driven by its sheet entry. A report shows its progress window, prints its
// sheet's one detail band on the first timer tick, shows the preview of the sheet and
// prints it or not; then its Teardown calls the next report of the chain directly, on
// the same thread, so the chain nests one report inside the one before and unwinds
// from the last sheet.
//
// The chain runs on a thread with a 25,000-byte stack: the report's big objects live
// on the heap, and nothing here draws (the display and the printer job do).

#include "book/Content.h"
#include "platform/reports/PreviewController.h"
#include "platform/reports/ProgressWindow.h"
#include "platform/reports/RecordProcessor.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportController.h"
#include "platform/reports/ValueStepper.h"

namespace book {

// The report procedure: returns when its report and every later report have ended.
// Stores its Execute result in ResponseCode.
void RunReport(const SheetEntry& entry);

// What one run of the procedure owns; its hooks reach it through this link.
struct ReportData {
    const SheetEntry& entry;
    unsigned char progress = 0;  // the value the thermometer shows
    platform::ProgressWindow* progressWindow = nullptr;
    platform::Report* report = nullptr;
    platform::RecordProcessor* process = nullptr;
    platform::ValueStepper* stepper = nullptr;
    platform::PreviewController* preview = nullptr;
};

// The report's window object, with the procedure's Setup and Teardown.
class ReportWindow : public platform::ReportController {
public:
    ReportWindow(platform::ProgressWindow& progress, ReportData& data);

    int Setup() override;
    int Teardown() override;

private:
    ReportData& data_;
};

// The sheet's process, with the procedure's OnRecord: prints the detail band.
class SheetProcessor : public platform::RecordProcessor {
public:
    explicit SheetProcessor(ReportData& data) : data_(data) {}

    int OnRecord() override;

private:
    ReportData& data_;
};

}  // namespace book
