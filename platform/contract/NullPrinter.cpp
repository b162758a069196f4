/*
 * Keeps every print job as its document name and pages, and reports each one as run and printed,
 * with no file and no error.
 */
#include "platform/contract/NullPrinter.h"

namespace platform {

PrintResult NullPrinter::Print(const std::vector<ReportPage>& pages, const std::string& document)
{
    {
        std::lock_guard lock(mutex_);
        // The pages are copied into the job.
        jobs_.push_back({document, pages});
    }
    PrintResult result;
    result.ran = true;
    result.printed = true;
    return result;
}

std::vector<NullPrinter::Job> NullPrinter::Jobs() const
{
    std::lock_guard lock(mutex_);
    return jobs_;
}

void NullPrinter::Clear()
{
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

}  // namespace platform
