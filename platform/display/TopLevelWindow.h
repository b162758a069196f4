#pragma once
// A runtime window that stands on the desktop: an application frame, a window of its
// own, or a child window whose frame is not shown. Closing it by the user only asks
// the runtime (whose loop decides); losing the focus is reported too. A window that
// belongs to another (a notice over the menu window, a progress window over the
// frame) is transient for it.

#include <QMainWindow>

namespace platform {

class TopLevelWindow : public QMainWindow {
public:
    // `owner`: the window this one stays over and belongs to (null: none). It stays a
    // window of its own: only its stacking and its window manager's handling follow.
    explicit TopLevelWindow(int window, QWidget* owner = nullptr);

    // The kind of window one that stands over `owner` is (a plain window without an
    // owner): a dialog, which window managers keep above its owner and tiling ones
    // float, and which Qt names as transient for its owner on X (it names a plain
    // window as transient for nothing). It keeps a plain window's title bar buttons.
    static Qt::WindowFlags FlagsOver(const QWidget* owner);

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
