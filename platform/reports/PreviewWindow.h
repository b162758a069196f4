#pragma once
// The "Report Preview" window: one page of the report, one page across and one down,
// at a zoom the user can pick from the zoom list; "Print" and "Exit" as menu items and
// as toolbar buttons. Print answers 1 at once (no page-range question); Exit or
// closing the window answers 0. The answer is given exactly once, then the window
// closes and deletes itself. GUI thread only.

#include "platform/contract/PreviewPort.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;

namespace platform {

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    // `owner`: the window it stands over and goes with (null: none).
    PreviewWindow(PreviewRequest request, std::function<void(int)> answer, QWidget* owner = nullptr);
    ~PreviewWindow() override;

    QAction* PrintAction() const { return print_; }
    QAction* ExitAction() const { return exit_; }
    QComboBox* ZoomList() const { return zoom_; }  // null when the user may not zoom
    QLabel* PageView() const { return page_; }
    // The zoom shown now: a percentage, or 0 for the whole page, -1 for the page width.
    int Zoom() const { return zoomValue_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void finish(int answer);
    void setZoom(int zoom);
    void renderPage();

    PreviewRequest request_;
    std::function<void(int)> answer_;
    bool answered_ = false;
    int zoomValue_ = 0;
    QAction* print_ = nullptr;
    QAction* exit_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QLabel* page_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

}  // namespace platform
