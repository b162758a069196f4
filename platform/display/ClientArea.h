#pragma once
// The client area of a runtime window (and its toolbar strip): controls stand on it
// at absolute positions; it paints the window's background colour and wallpaper
// (stretched to fill) under them, and reports mouse clicks on the window to the
// runtime as key codes (a click that no control takes, a lyric line included).

#include "platform/contract/Types.h"
#include "platform/display/StretchedPicture.h"

#include <QWidget>

#include <string>

namespace platform {

class ClientArea : public QWidget {
public:
    ClientArea(int window, QWidget* parent);

    void SetBackground(Colour colour);
    void SetWallpaper(const std::string& fileName);
    void SetReportsMouse(bool reports) { reportsMouse_ = reports; }
    // While the runtime takes the window away, the user's input is no longer its.
    void SetClosing() { closing_ = true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const int window_;
    StretchedPicture wallpaper_;
    bool reportsMouse_ = true;
    bool closing_ = false;
};

}  // namespace platform
