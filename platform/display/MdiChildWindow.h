#pragma once
// A runtime window inside an application frame. Closing it by the user only asks
// the runtime (whose loop decides when the window goes).

#include <QMdiSubWindow>
#include <QPointer>

namespace platform {

class MdiChildWindow : public QMdiSubWindow {
public:
    explicit MdiChildWindow(int window);

    void SetClosing() { closing_ = true; }
    // The control that takes the focus the next time this window becomes active.
    void SetPendingFocus(QWidget* widget) { pendingFocus_ = widget; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const int window_;
    bool closing_ = false;
    QPointer<QWidget> pendingFocus_;
};

}  // namespace platform
