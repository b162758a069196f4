#pragma once
// A printer with no paper: records every job it was given and answers that it was
// printed, so the user is told nothing. A test that wants real sheets installs the
// reports' own printer into its display instead.

#include "platform/contract/PrinterPort.h"

#include <mutex>
#include <vector>

namespace platform {

class NullPrinter : public PrinterPort {
public:
    struct Job {
        std::string document;
        std::vector<ReportPage> pages;
    };

    PrintResult Print(const std::vector<ReportPage>& pages, const std::string& document) override;

    std::vector<Job> Jobs() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Job> jobs_;
};

}  // namespace platform
