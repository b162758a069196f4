#pragma once
// A built-in picture stretched to fill a rectangle, as a picture control and a
// window's wallpaper show it. A picture that is not built in shows as a plain grey
// placeholder carrying its file name. GUI thread only.

#include <QPixmap>
#include <QString>

#include <string>

class QPainter;
class QRect;

namespace platform {

class StretchedPicture {
public:
    // The built-in picture by the file name a layout gives ("Flag3.JPG"); "" for none.
    void Set(const std::string& fileName);
    // A file name was given, whether or not a picture is built in for it.
    bool IsNamed() const { return !name_.isEmpty(); }
    bool HasPicture() const { return !picture_.isNull(); }

    // Paints the picture stretched over `target`, or the placeholder.
    void Paint(QPainter& painter, const QRect& target);

private:
    QPixmap picture_;
    QPixmap scaled_;  // the picture at the size it was last painted
    QString name_;
};

}  // namespace platform
