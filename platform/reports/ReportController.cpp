/*
 * Runs one report from its progress window's events. Opening restarts the process and may open the
 * report, each timer tick takes a bounded batch of records, and the close either previews and
 * prints or discards. The flags started_, stepPending_ and finished_ are shared across these
 * handlers and keep late or repeated events from doing anything twice. Attach must come first:
 * until PROCESS and REPORT are set, OnWindowEvent only passes events to the base controller.
 */
#include "platform/reports/ReportController.h"

#include "platform/classlib/ErrorReporter.h"
#include "platform/contract/PreviewPort.h"

#include <algorithm>
#include <chrono>

namespace platform {

ReportController::ReportController(ProgressWindow& progress)
    : WindowController(progress.Win()), progress_(progress)
{
}

void ReportController::Attach(RecordProcessor& process, Report& report, PreviewController& preview)
{
    PROCESS = &process;
    REPORT = &report;
    PREVIEW = &preview;
    RECORDSPERCYCLE = 1;
    TIMESLICE = 100;
    process.SetWindow(Win());
    started_ = false;
    stepPending_ = false;
    finished_ = false;
}

int ReportController::OnWindowEvent()
{
    const int rc = WindowController::OnWindowEvent();
    if (!PROCESS || !REPORT)
        return rc;
    switch (rt::EventCode()) {
    case event::OpenWindow:
        opened();
        break;
    case event::Timer:
        tick();
        break;
    case event::CloseWindow:
        closing();
        break;
    default:
        break;
    }
    return rc;
}

void ReportController::openReport()
{
    REPORT->Open();
    if (!SKIPPREVIEW && PREVIEW)
        REPORT->SetPreview(&PREVIEW->Pages());
}

void ReportController::opened()
{
    // A second OpenWindow event must not restart a run that is already going.
    if (started_)
        return;
    started_ = true;
    PROCESS->Restart();
    // Next's answer says whether a step is left; tick processes records only while it is true.
    stepPending_ = PROCESS->Next();
    progress_.Refresh();
    if (!DEFEROPENREPORT)
        openReport();
}

void ReportController::tick()
{
    // A run that ended (or was cancelled) waits for its close; late ticks do nothing.
    if (!started_ || finished_ || RESPONSE != 0)
        return;
    // With DEFEROPENREPORT set, opened skipped this, so the report opens on the first tick.
    if (!REPORT->IsOpen())
        openReport();
    using Clock = std::chrono::steady_clock;
    // TIMESLICE is in hundredths of a second, so it is multiplied by 10 to get milliseconds: 100
    // gives a deadline 1000 ms ahead. Zero or less counts as 1, which is 10 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(1, TIMESLICE) * 10);
    // The batch stops at RECORDSPERCYCLE records (at least 1), at the deadline, or when no step is
    // left.
    for (int n = 0; stepPending_ && n < std::max(1, RECORDSPERCYCLE) && Clock::now() < deadline; ++n) {
        // A nonzero answer ends the run as though no step were left.
        if (PROCESS->TakeRecord() != 0) {
            stepPending_ = false;
            break;
        }
        stepPending_ = PROCESS->Next();
    }
    progress_.Refresh();
    if (stepPending_)
        return;
    finished_ = true;
    // A run that did no record leaves RESPONSE at 0, so the close discards the report.
    if (PROCESS->RecordsDone() > 0)
        RESPONSE = response::Completed;
    // The timer is stopped before the close is posted, so no further ticks arrive.
    Win()->SetTimer(0);
    Win()->PostClose();
}

void ReportController::closing()
{
    // Set first, so a tick that is already queued returns without doing anything.
    finished_ = true;
    Win()->SetTimer(0);
    if (!KEEPVISIBLE)
        Win()->Hide();
    if (!REPORT->IsOpen())
        return;
    // Cancel or any other close discards before closing, so Close finds nothing to print.
    if (RESPONSE != response::Completed) {
        REPORT->Discard();
        REPORT->Close();
        return;
    }
    // The last page is ended before the preview so that it appears in the preview's list.
    REPORT->EndPage();
    if (!SKIPPREVIEW && PREVIEW) {
        const int answer = PREVIEW->Display(REPORT->Layout().label, ZOOM);
        // FlushPreview records the user's choice. The preview's copies are dropped either way, and
        // Close then prints the kept pages or drops them.
        REPORT->FlushPreview(answer == preview::Print);
        PREVIEW->DisposePages();
    }
    REPORT->Close();
}

int ReportController::Teardown()
{
    if (TornDown())
        return level::Notify;
    if (!PROCESS) {
        WindowController::Teardown();
        return level::Notify;
    }
    // A run that never reached its close leaves nothing printed.
    if (REPORT && REPORT->IsOpen()) {
        REPORT->Discard();
        REPORT->Close();
    }
    if (PREVIEW) {
        PREVIEW->DisposePages();
        PREVIEW->Teardown();
    }
    PROCESS->Teardown();
    return WindowController::Teardown();
}

}  // namespace platform
