#pragma once
// The inside of a runtime window, below its menu bar: the toolbar strip (when the
// layout has one) on top of the client area, which is an MDI area in an application
// frame. The window's size in the runtime's model is this widget's size, so it is
// the one that reports the user's resizing, and it turns Escape and Enter into the
// runtime's key codes.

#include "platform/contract/Types.h"

#include <QSize>
#include <QWidget>

class QVBoxLayout;

namespace platform {

class WindowBody : public QWidget {
public:
    WindowBody(int window, const Rect& rect, QWidget* parent);

    void SetToolbar(QWidget* toolbar);  // goes on top, fixed height
    void SetClient(QWidget* client);    // takes the rest
    QVBoxLayout* Layout() const { return layout_; }

    // The model's size changed (dialog units): this becomes the preferred size, and a
    // later resize to it is not reported back.
    void SetModelRect(const Rect& rect);
    Rect ModelRect() const { return model_; }
    void SetClosing() { closing_ = true; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const int window_;
    Rect model_;
    QVBoxLayout* layout_;
    bool closing_ = false;
};

}  // namespace platform
