#pragma once
// A picture control: the built-in picture scaled to fill the control's rectangle.
// It lies under every other control of its window and lets mouse clicks through to
// the window (a click on a page's picture is a click on the window). A picture that
// is not built in shows as a plain grey placeholder carrying its file name.

#include "platform/display/StretchedPicture.h"

#include <QWidget>

#include <string>

namespace platform {

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QWidget* parent);

    void SetPicture(const std::string& fileName);
    bool HasPicture() const { return picture_.HasPicture(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StretchedPicture picture_;
};

}  // namespace platform
