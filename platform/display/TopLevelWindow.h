#pragma once
// A runtime window that stands on the desktop: an application frame, a window of its
// own, or a child window whose frame is not shown. Closing it by the user only asks
// the runtime (whose loop decides); losing the focus is reported too.

#include <QMainWindow>

namespace platform {

class TopLevelWindow : public QMainWindow {
public:
    explicit TopLevelWindow(int window);

    // The runtime takes the window away: from now on nothing is reported.
    void SetClosing() { closing_ = true; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const int window_;
    bool closing_ = false;
    bool wasActive_ = false;
};

}  // namespace platform
