/*
 * Builds the preview window's menu, toolbar, optional zoom list and scrolled page label. It
 * renders the requested page as an image when the window is shown, when it is resized in a fit
 * mode, and when it is rezoomed. The answer callback is guarded by answered_, so finish,
 * closeEvent and the destructor together call it at most once, with Exit unless Print came first.
 */
#include "platform/reports/PreviewWindow.h"

#include "platform/display/GuiBridge.h"
#include "platform/display/TopLevelWindow.h"
#include "platform/reports/SheetRenderer.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace platform {
namespace {

// Zoom values below 1 are fit modes, not percentages: 0 fits the whole page and -1 the page width.
// Both are kept in zoomValue_ and in the zoom items' data.
constexpr int kWholePage = 0;
constexpr int kPageWidth = -1;

struct ZoomChoice {
    const char* text;
    int zoom;
};

constexpr ZoomChoice kZoomChoices[] = {
    {"Whole Page", kWholePage}, {"Page Width", kPageWidth}, {"50%", 50},   {"75%", 75},
    {"100%", 100},              {"150%", 150},              {"200%", 200},
};

// Room left around the page inside the scroll area, in pixels.
constexpr int kMargin = 12;

}  // namespace

PreviewWindow::PreviewWindow(PreviewRequest request, std::function<void(int)> answer, QWidget* owner)
    : QMainWindow(owner, TopLevelWindow::FlagsOver(owner)), request_(std::move(request)), answer_(std::move(answer))
{
    gui::AssertGuiThread("PreviewWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(request_.caption));
    setObjectName(QStringLiteral("ReportPreview"));

    print_ = new QAction(QIcon::fromTheme(QStringLiteral("document-print")), tr("&Print"), this);
    print_->setObjectName(QStringLiteral("previewPrint"));
    print_->setShortcut(QKeySequence::Print);
    print_->setStatusTip(tr("Print the report"));
    exit_ = new QAction(QIcon::fromTheme(QStringLiteral("application-exit")), tr("E&xit"), this);
    exit_->setObjectName(QStringLiteral("previewExit"));
    exit_->setStatusTip(tr("Leave the preview without printing"));
    connect(print_, &QAction::triggered, this, [this] { finish(preview::Print); });
    connect(exit_, &QAction::triggered, this, [this] { finish(preview::Exit); });

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("previewFileMenu"));
    file->addAction(print_);
    file->addSeparator();
    file->addAction(exit_);

    QToolBar* tools = addToolBar(tr("Preview"));
    tools->setObjectName(QStringLiteral("previewToolbar"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addAction(print_);
    tools->addAction(exit_);

    // A request zoom of 0 or below starts in whole-page mode.
    zoomValue_ = request_.zoom > 0 ? request_.zoom : kWholePage;
    if (request_.allowUserZoom) {
        tools->addSeparator();
        zoom_ = new QComboBox(tools);
        zoom_->setObjectName(QStringLiteral("previewZoom"));
        zoom_->setAccessibleName(tr("Zoom"));
        for (const ZoomChoice& c : kZoomChoices)
            zoom_->addItem(tr(c.text), c.zoom);
        // A requested zoom that is not in the list, say 120, gets its own "120%" item, so the
        // index lookup below finds it.
        if (zoom_->findData(zoomValue_) < 0)
            zoom_->addItem(QStringLiteral("%1%").arg(zoomValue_), zoomValue_);
        zoom_->setCurrentIndex(zoom_->findData(zoomValue_));
        // The signal is connected only after the starting index is set, so selecting the first
        // item triggers no extra render.
        connect(zoom_, &QComboBox::currentIndexChanged, this,
                [this](int index) { setZoom(zoom_->itemData(index).toInt()); });
        tools->addWidget(zoom_);
    }

    page_ = new QLabel;
    page_->setObjectName(QStringLiteral("previewPage"));
    page_->setAlignment(Qt::AlignCenter);
    const int pages = int(request_.pages.size());
    // The page number is clamped into 1..pages. With no pages, the text reads "Page 1 of 0".
    const int shown = std::clamp(request_.page, 1, std::max(1, pages));
    page_->setAccessibleName(tr("Page %1 of %2").arg(shown).arg(pages));
    scroll_ = new QScrollArea;
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(page_);
    scroll_->setWidgetResizable(false);
    setCentralWidget(scroll_);
    // The sheet has the focus when the preview opens: the keys move the page, and a
    // stray Space or Enter neither prints the sheet nor leaves it.
    scroll_->setFocus(Qt::OtherFocusReason);
    statusBar()->showMessage(tr("Page %1 of %2").arg(shown).arg(pages));

    // A Letter page standing up takes most of the screen's height.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // Height is 90% of the available screen height, and width is 85% of that height, capped at
        // the screen width. On a 1000-pixel-high screen this gives 765 by 900.
        const int h = room.height() * 9 / 10;
        resize(std::min(room.width(), h * 85 / 100), h);
    }
    if (request_.maximize)
        setWindowState(windowState() | Qt::WindowMaximized);
}

PreviewWindow::~PreviewWindow()
{
    // A window taken away without an answer (the display ending) still answers.
    if (!answered_) {
        answered_ = true;
        if (answer_)
            answer_(preview::Exit);
    }
}

void PreviewWindow::finish(int answer)
{
    if (!answered_) {
        answered_ = true;
        if (answer_)
            answer_(answer);
    }
    // close() runs after the answer is given, so closeEvent finds answered_ already set and does
    // not answer again.
    close();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    if (!answered_) {
        answered_ = true;
        if (answer_)
            answer_(preview::Exit);
    }
    event->accept();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Only the fit modes depend on the viewport size, so a fixed percentage keeps its image across
    // resizes.
    if (zoomValue_ <= 0)
        renderPage();
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    renderPage();
}

void PreviewWindow::setZoom(int zoom)
{
    zoomValue_ = zoom;
    renderPage();
}

void PreviewWindow::renderPage()
{
    if (request_.pages.empty())
        return;
    const ReportPage& page =
        request_.pages[std::size_t(std::clamp(request_.page, 1, int(request_.pages.size())) - 1)];
    // Page sizes are divided by 1000 to get the inch values the dpi arithmetic uses (8500 gives
    // 8.5). They are floored at 1 so that a zero size never divides by zero.
    const double inchesWide = std::max(1, page.page.w) / 1000.0;
    const double inchesHigh = std::max(1, page.page.h) / 1000.0;
    const QSize room = scroll_->viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    double dpi = 0;
    // Whole page takes the smaller of the two fitting resolutions. A 600 by 800 room for 8.5 by 11
    // gives min(70.6, 72.7), which is 70.6 dpi.
    if (zoomValue_ == kWholePage)
        dpi = std::min(room.width() / inchesWide, room.height() / inchesHigh);
    else if (zoomValue_ == kPageWidth)
        dpi = room.width() / inchesWide;
    else
        dpi = logicalDpiX() * zoomValue_ / 100.0;
    // A floor of 8 dpi keeps a tiny or negative room, such as a viewport narrower than the
    // margins, from producing an empty image.
    dpi = std::max(dpi, 8.0);
    const qreal ratio = devicePixelRatioF();
    // The page is rendered at dpi times the device pixel ratio, and the image is tagged with that
    // ratio. This keeps it sharp on dense screens while the label is sized in logical pixels.
    QImage image = SheetRenderer::Render(page, dpi * ratio);
    image.setDevicePixelRatio(ratio);
    page_->setPixmap(QPixmap::fromImage(image));
    page_->resize(page_->pixmap().deviceIndependentSize().toSize());
}

}  // namespace platform
