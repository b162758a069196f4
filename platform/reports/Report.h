#pragma once
// A runtime report: a Letter page with one detail band. PRINT puts a copy of the band
// onto the current page; ending the page hands it to the page list the report is
// directed into (the preview's) and keeps it for the printer. Closing the report
// sends the kept pages to the printer, unless they were directed into a preview and
// the preview was left without printing. Used by the one thread that runs the report.

#include "platform/contract/ReportLayout.h"
#include "platform/contract/ReportPage.h"

#include <string>
#include <vector>

namespace platform {

class Report {
public:
    explicit Report(const ReportLayout& layout);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const ReportLayout& Layout() const { return layout_; }

    void Open();
    bool IsOpen() const { return open_; }
    // PRINT: the band with this field (the detail band is field 1) goes onto the page.
    void Print(int band);
    // Ends the current page (a page nothing was printed on is not kept).
    void EndPage();
    // Directs ended pages into `pages` (nullptr: straight to the printer at Close).
    void SetPreview(std::vector<ReportPage>* pages);
    // After a preview: true sends the kept pages to the printer at Close, false drops them.
    void FlushPreview(bool print);
    // Drops the current and the kept pages (a cancelled run prints nothing).
    void Discard();
    // Ends the page, prints what is to be printed, and closes.
    void Close();

    // Pages kept for the printer so far (ended pages, until Close).
    std::size_t KeptPages() const { return kept_.size(); }

private:
    const ReportLayout layout_;
    bool open_ = false;
    bool pageStarted_ = false;
    ReportPage current_;
    std::vector<ReportPage> kept_;
    std::vector<ReportPage>* preview_ = nullptr;
    bool flush_ = false;
};

}  // namespace platform
