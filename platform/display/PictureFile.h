#pragma once
// Reads a built-in picture, icon or cursor. GUI thread or a drawing worker only.

#include <QImage>
#include <QString>

#include <string>

namespace platform {

// The resource path of a built-in file named as the layouts name it ("Flag3.JPG").
QString PicturePath(const std::string& fileName);

// Reads a built-in file; a null image when there is none or it cannot be read.
// Generated placeholders are PNG, which Qt reads without loading a plugin; the
// publisher's own files are read in the format their name gives. Only when both fail
// does Qt probe its image plugins, which costs a program's start-up dearly (every
// plugin is loaded to ask whether it can read the file).
QImage ReadPicture(const std::string& fileName);

}  // namespace platform
