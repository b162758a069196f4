#include "platform/viewerkit/BrowserView.h"

#include "platform/display/DialogUnits.h"
#include "platform/display/GuiBridge.h"

#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <map>

namespace platform {

BrowserView::BrowserView(QWidget* parent)
    : QStackedWidget(parent),
      empty_(new QWidget(this)),
      document_(new QPdfDocument(this)),
      pdfView_(new QPdfView(this)),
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
    pdfView_->setDocument(document_);
    // The view renders its pages on a thread of its own by default. A price list is
    // a page or two: rendering them on the GUI thread costs nothing noticeable and
    // keeps one more thread (and its wake-up traffic) out of the program.
    if (auto* renderer = pdfView_->findChild<QPdfPageRenderer*>())
        renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    pdfView_->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // Links of a local page lead on in the same browser; a web link goes to the
    // user's own browser, as the embedded browser's default did.
    text_->setOpenLinks(true);
    text_->setOpenExternalLinks(true);
    addWidget(empty_);
    addWidget(pdfView_);
    addWidget(text_);
    setCurrentWidget(empty_);
}

bool BrowserView::ShowFile(const QString& file, DocumentKind kind)
{
    gui::AssertGuiThread("BrowserView::ShowFile");
    document_->close();
    text_->clear();
    if (kind == DocumentKind::Pdf && document_->load(file) == QPdfDocument::Error::None &&
        document_->pageCount() > 0) {
        setCurrentWidget(pdfView_);
        return true;
    }
    if (kind == DocumentKind::Html) {
        text_->setSource(QUrl::fromLocalFile(file));
        setCurrentWidget(text_);
        return true;
    }
    document_->close();
    setCurrentWidget(empty_);
    return false;
}

void BrowserView::ShowNothing()
{
    gui::AssertGuiThread("BrowserView::ShowNothing");
    document_->close();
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
