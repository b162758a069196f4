#pragma once
// A runtime window inside an application frame. Closing it by the user only asks
// the runtime (whose loop decides when the window goes).

#include <QMdiSubWindow>

namespace platform {

class MdiChildWindow : public QMdiSubWindow {
public:
    explicit MdiChildWindow(int window);

    void SetClosing() { closing_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const int window_;
    bool closing_ = false;
};

}  // namespace platform
