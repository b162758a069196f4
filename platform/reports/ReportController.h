#pragma once
// The class library's report controller: runs one report behind its progress window.
//
// The run, in the order procedures rely on:
//  1. Execute: Setup, then the progress window's event loop, then always Teardown.
//  2. When the progress window opens: the process restarts and takes its first step,
//     the report opens and its pages are directed into the preview's page list.
//  3. Each timer tick processes up to RECORDSPERCYCLE records (within TIMESLICE
//     hundredths of a second). When no step is left and one was done: RESPONSE 1,
//     the timer stops and the window's close is posted.
//  4. On the close the window is hidden; with RESPONSE 1 the page is ended and the
//     preview shown; its answer prints the pages (1) or drops them (0); the preview's
//     pages are dropped and the report is closed, which prints or not.
//  5. Cancel (RESPONSE 2) or any other close: the report closes unprinted, no preview.
//  6. Teardown disposes the preview's pages, tears down the preview and the process,
//     then the window, and returns 0; 5 when torn down already or never attached.

#include "platform/classlib/WindowController.h"
#include "platform/reports/PreviewController.h"
#include "platform/reports/ProgressWindow.h"
#include "platform/reports/RecordProcessor.h"
#include "platform/reports/Report.h"

namespace platform {

class ReportController : public WindowController {
public:
    explicit ReportController(ProgressWindow& progress);

    RecordProcessor* PROCESS = nullptr;
    Report* REPORT = nullptr;
    PreviewController* PREVIEW = nullptr;
    int RECORDSPERCYCLE = 0;
    int TIMESLICE = 0;        // hundredths of a second one tick may take
    int SKIPPREVIEW = 0;      // 1: print without a preview
    int ZOOM = 0;             // the preview's zoom; 0: its own default
    int KEEPVISIBLE = 0;      // 1: the progress window stays shown during the preview
    int DEFEROPENREPORT = 0;  // 1: the report opens on the first tick, not on opening

    void Attach(RecordProcessor& process, Report& report, PreviewController& preview);

    int Teardown() override;
    int OnWindowEvent() override;

private:
    void opened();
    void tick();
    void closing();
    void openReport();

    ProgressWindow& progress_;
    bool started_ = false;
    bool stepPending_ = false;
    bool finished_ = false;
};

}  // namespace platform
