#pragma once
// The document browser on screen: a widget laid over a window's host control that
// shows a PDF file with QtPdf (pages fitted to the width, scrolled as one long
// column; from the PDF module, PdfModule.h, loaded when a browser first shows a PDF
// file) or a local HTML file in a text browser, and an empty white area for
// anything it cannot show. GUI thread only.

#include "platform/contract/Types.h"
#include "platform/viewerkit/DocumentAddress.h"

#include <QStackedWidget>

#include <string>

class QTextBrowser;

namespace platform {

class PdfPages;

class BrowserView : public QStackedWidget {
public:
    explicit BrowserView(QWidget* parent);

    // Shows `file` as `kind`; false (and the empty area shown) when it cannot.
    bool ShowFile(const QString& file, DocumentKind kind);
    void ShowNothing();

    // The PDF pages' widget; null before the first PDF file (and without the module).
    QWidget* PdfView() const;
    QTextBrowser* TextBrowser() const { return text_; }

private:
    // The PDF pages, made from the module on the first PDF file; false without it.
    bool pdfPages();
    void closePdf();

    QWidget* empty_;
    QTextBrowser* text_;
    PdfPages* pdf_ = nullptr;  // owned through its widget, a child of this one
};

// The browser widgets by browser id (see BrowserModel.h). GUI thread only; the
// viewer kit reaches them through the display's browser port (QtBrowserPort.h).
namespace browserview {

// Lays a new browser over the widget `host` of a host control, at `rect` (dialog
// units, the host's own rule). False when there is no such widget (a window already
// gone): there is then no browser widget.
bool Create(int id, QWidget* host, const Rect& rect);
bool Show(int id, const std::string& file, DocumentKind kind);
void Clear(int id);
void Place(int id, const Rect& rect);
void Destroy(int id);
// For tests: the browser's widget, null when it has none (or no more).
BrowserView* Widget(int id);

}  // namespace browserview
}  // namespace platform
