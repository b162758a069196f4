#pragma once
// A report's process: the records the report steps through, one `OnRecord` per record.
// It writes its progress as a percentage into the progress value and, as "N% Complete",
// into the percentage control of the report's window. A process that reads no file (a
// print sheet) has one record: the one band its report prints.
//
// The report controller drives it: Restart, then Next to take each step and
// TakeRecord to process it. Small enough to live on a procedure thread's stack.

#include "platform/reports/ValueStepper.h"
#include "platform/runtime/Runtime.h"

namespace platform {

class RecordProcessor {
public:
    virtual ~RecordProcessor() = default;

    void Setup(int percentControl, unsigned char* progressValue, ValueStepper* stepper);
    // Tears down the process and its stepper.
    void Teardown();
    bool IsSetUp() const { return setUp_; }

    // Processes the current record. The library's own does nothing and returns 0
    // (go on); any other result ends the run without counting the record.
    virtual int OnRecord();

    // --- driven by the report controller ---
    void SetWindow(WindowPtr window) { window_ = std::move(window); }
    // Back to before the first record.
    void Restart();
    // Takes the next step; false when there is no further record.
    bool Next();
    // OnRecord on the record of the step taken; counts it and shows the progress.
    int TakeRecord();
    int RecordsDone() const { return done_; }

private:
    void showProgress();

    bool setUp_ = false;
    int percentControl_ = 0;
    unsigned char* progress_ = nullptr;
    ValueStepper* stepper_ = nullptr;
    WindowPtr window_;
    int records_ = 1;
    int position_ = 0;  // records stepped to
    int done_ = 0;      // records processed
};

}  // namespace platform
