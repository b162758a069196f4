/*
 * Counts a report process's steps and processed records, and turns the count into a percentage.
 * The percentage goes to the bound progress byte and to the window's percentage control. Setup
 * binds those outputs, Restart rewinds, Next and TakeRecord advance, and Teardown unbinds them.
 */
#include "platform/reports/RecordProcessor.h"

#include <string>

namespace platform {

void RecordProcessor::Setup(int percentControl, unsigned char* progressValue, ValueStepper* stepper)
{
    setUp_ = true;
    percentControl_ = percentControl;
    progress_ = progressValue;
    stepper_ = stepper;
    position_ = 0;
    done_ = 0;
}

void RecordProcessor::Teardown()
{
    if (stepper_)
        stepper_->Teardown();
    setUp_ = false;
    stepper_ = nullptr;
    progress_ = nullptr;
    window_.reset();
}

int RecordProcessor::OnRecord()
{
    return 0;
}

void RecordProcessor::Restart()
{
    position_ = 0;
    done_ = 0;
    if (stepper_)
        stepper_->SetLimits(0, records_);
}

bool RecordProcessor::Next()
{
    if (position_ >= records_)
        return false;
    ++position_;
    showProgress();
    return true;
}

int RecordProcessor::TakeRecord()
{
    const int rc = OnRecord();
    if (rc == 0)
        ++done_;
    showProgress();
    return rc;
}

void RecordProcessor::showProgress()
{
    int percent = 0;
    // A set-up stepper decides the percentage. Otherwise the percentage is records done times 100
    // over records_, so 1 of 1 gives 100.
    if (stepper_ && stepper_->IsSetUp())
        percent = stepper_->Percentile(done_);
    else if (records_ > 0)
        percent = done_ * 100 / records_;
    if (progress_)
        *progress_ = static_cast<unsigned char>(percent);
    if (window_ && percentControl_ != 0)
        window_->SetText(percentControl_, std::to_string(percent) + "% Complete");
}

}  // namespace platform
