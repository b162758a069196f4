#include "platform/viewerkit/BrowserView.h"

#include "platform/display/DialogUnits.h"
#include "platform/display/GuiBridge.h"
#include "platform/viewerkit/PdfModule.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <map>

namespace platform {

BrowserView::BrowserView(QWidget* parent)
    : QStackedWidget(parent),
      empty_(new QWidget(this)),
      text_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("documentBrowser"));
    setAccessibleName(QStringLiteral("Document"));
    // An empty browser is a white page, as a browser with nothing loaded looks.
    for (QWidget* page : {static_cast<QWidget*>(this), empty_}) {
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, Qt::white);
        page->setPalette(pal);
        page->setAutoFillBackground(true);
    }
    // Links of a local page lead on in the same browser; a web link goes to the
    // user's own browser, as the embedded browser's default did.
    text_->setOpenLinks(true);
    text_->setOpenExternalLinks(true);
    addWidget(empty_);
    addWidget(text_);
    setCurrentWidget(empty_);
}

QWidget* BrowserView::PdfView() const
{
    return pdf_ ? pdf_->Widget() : nullptr;
}

bool BrowserView::pdfPages()
{
    if (!pdf_) {
        pdf_ = pdfmodule::MakePages(this);
        if (pdf_)
            addWidget(pdf_->Widget());
    }
    return pdf_ != nullptr;
}

void BrowserView::closePdf()
{
    if (pdf_)
        pdf_->Close();
}

bool BrowserView::ShowFile(const QString& file, DocumentKind kind)
{
    gui::AssertGuiThread("BrowserView::ShowFile");
    closePdf();
    text_->clear();
    // Without the PDF module a PDF file is one this browser cannot show.
    if (kind == DocumentKind::Pdf && pdfPages() && pdf_->Load(file)) {
        setCurrentWidget(pdf_->Widget());
        return true;
    }
    if (kind == DocumentKind::Html) {
        text_->setSource(QUrl::fromLocalFile(file));
        setCurrentWidget(text_);
        return true;
    }
    closePdf();
    setCurrentWidget(empty_);
    return false;
}

void BrowserView::ShowNothing()
{
    gui::AssertGuiThread("BrowserView::ShowNothing");
    closePdf();
    text_->clear();
    setCurrentWidget(empty_);
}

namespace browserview {
namespace {

// Touched on the GUI thread only.
std::map<int, QPointer<BrowserView>>& views()
{
    static std::map<int, QPointer<BrowserView>> map;
    return map;
}

}  // namespace

bool Create(int id, QWidget* host, const Rect& rect)
{
    gui::AssertGuiThread("browserview::Create");
    if (!host || !host->parentWidget())
        return false;
    // A sibling of the host, not its child: loading a document hides the host.
    auto* view = new BrowserView(host->parentWidget());
    view->setGeometry(du::ToPixels(rect));
    view->raise();
    view->show();
    views()[id] = view;
    return true;
}

bool Show(int id, const std::string& file, DocumentKind kind)
{
    BrowserView* view = Widget(id);
    return view && view->ShowFile(QString::fromStdString(file), kind);
}

void Clear(int id)
{
    if (BrowserView* view = Widget(id))
        view->ShowNothing();
}

void Place(int id, const Rect& rect)
{
    if (BrowserView* view = Widget(id))
        view->setGeometry(du::ToPixels(rect));
}

void Destroy(int id)
{
    gui::AssertGuiThread("browserview::Destroy");
    auto it = views().find(id);
    if (it == views().end())
        return;
    QPointer<BrowserView> view = it->second;
    views().erase(it);
    delete view.data();
}

BrowserView* Widget(int id)
{
    gui::AssertGuiThread("browserview::Widget");
    auto it = views().find(id);
    return it == views().end() ? nullptr : it->second.data();
}

}  // namespace browserview
}  // namespace platform
