#pragma once
// The runtime's look values turned into Qt's: blue-green-red colours, fonts with the
// window's font as fallback, built-in pictures and icons, stock icons. GUI thread only.

#include "platform/contract/Layout.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string>

namespace platform::look {

inline bool IsSet(Colour colour)
{
    return colour != kNoColour;
}

// 0x00BBGGRR to a QColor.
QColor ToQColor(Colour colour);

// A control's font: its own face, size and weight where set, else the window's,
// else the designed font (DesignedLook.h).
QFont ToQFont(const Font& own, const Font& window);

// A control's text colour: its own font's colour, else the window's font colour,
// else kNoColour (the system's default text colour applies).
Colour TextColour(const Font& own, const Font& window);

// A built-in picture or icon by the file name a layout gives ("Flag3.JPG"): the
// resource ":/pictures/FLAG3_JPG". Null pixmap / icon when none is built in.
QPixmap LoadPicture(const std::string& fileName);
QIcon LoadIcon(const std::string& fileName);
QIcon Stock(StockIcon icon);
QString StockName(StockIcon icon);  // "Print": what a screen reader says for it

QString FromUtf8(const std::string& text);
// A caption or button text with its access-key marks removed ("E&xit" -> "Exit").
QString WithoutAccessKeys(const std::string& text);

}  // namespace platform::look
