#include "platform/reports/Report.h"

#include "platform/reports/ReportPrinter.h"

namespace platform {

Report::Report(const ReportLayout& layout) : layout_(layout) {}

Report::~Report()
{
    // A report freed while open was never finished: nothing of it is printed.
    kept_.clear();
}

void Report::Open()
{
    if (open_)
        return;
    open_ = true;
    pageStarted_ = false;
    current_ = ReportPage{layout_.page, {}};
    kept_.clear();
    flush_ = false;
}

void Report::Print(int band)
{
    // The layout has one detail band, field 1; other fields name no band.
    if (!open_ || band != 1)
        return;
    pageStarted_ = true;
    const int bandX = layout_.band.x;
    const int bandY = layout_.bandYDefault ? 0 : layout_.band.y;
    for (ReportControl c : layout_.controls) {
        c.rect.x += bandX;
        c.rect.y += bandY;
        current_.controls.push_back(std::move(c));
    }
}

void Report::EndPage()
{
    if (!open_ || !pageStarted_)
        return;
    if (preview_)
        preview_->push_back(current_);
    kept_.push_back(std::move(current_));
    current_ = ReportPage{layout_.page, {}};
    pageStarted_ = false;
}

void Report::SetPreview(std::vector<ReportPage>* pages)
{
    preview_ = pages;
}

void Report::FlushPreview(bool print)
{
    flush_ = print;
}

void Report::Discard()
{
    current_ = ReportPage{layout_.page, {}};
    pageStarted_ = false;
    kept_.clear();
}

void Report::Close()
{
    if (!open_)
        return;
    EndPage();
    open_ = false;
    // Pages that went to a preview print only when the preview asked for it.
    const bool print = preview_ == nullptr || flush_;
    std::vector<ReportPage> pages = std::move(kept_);
    kept_.clear();
    preview_ = nullptr;
    flush_ = false;
    if (print && !pages.empty())
        ReportPrinter::Print(pages, layout_.label);
}

}  // namespace platform
