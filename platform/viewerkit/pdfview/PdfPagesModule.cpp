// The module that shows PDF pages for the document browser (PdfPages.h): a QPdfView
// on a QPdfDocument of its own. Built alone, with only Qt under it: the browser loads
// it when it first shows a PDF file.

#include "platform/viewerkit/PdfPages.h"

#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>

namespace platform {
namespace {

class PdfPagesView final : public QPdfView, public PdfPages {
public:
    explicit PdfPagesView(QWidget* parent) : QPdfView(parent), document_(new QPdfDocument(this))
    {
        setObjectName(QStringLiteral("documentPages"));
        setDocument(document_);
        // The view renders its pages on a thread of its own by default. A price list
        // is a page or two: rendering them on the GUI thread costs nothing noticeable
        // and keeps one more thread (and its wake-up traffic) out of the program.
        if (auto* renderer = findChild<QPdfPageRenderer*>())
            renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
        setPageMode(QPdfView::PageMode::MultiPage);
        setZoomMode(QPdfView::ZoomMode::FitToWidth);
    }

    // The document is a child of the view, so it goes after the view's own parts;
    // closing it then must not reach the view any more.
    ~PdfPagesView() override { setDocument(nullptr); }

    QWidget* Widget() override { return this; }

    bool Load(const QString& file) override
    {
        document_->close();
        if (document_->load(file) == QPdfDocument::Error::None && document_->pageCount() > 0)
            return true;
        document_->close();
        return false;
    }

    void Close() override { document_->close(); }

private:
    QPdfDocument* document_;
};

}  // namespace
}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::PdfPages* quillery_make_pdf_pages_1(QWidget* parent)
{
    return new platform::PdfPagesView(parent);
}
