#pragma once
// The look the windows were designed against, whatever the desktop's theme: Qt's
// Fusion style (with the focus mark of FocusStyle.h) in its light palette, black text
// on light grey faces, Qt's own default font, which the dialog-unit layouts are
// measured with, and Qt's built-in icons. The layouts' own colours, fonts and pictures
// were chosen to stand on exactly these: a dark colour scheme would turn the default
// text white over the pictures and the button faces dark, a larger desktop font
// would cut texts the layouts size in dialog units, and a dark icon theme would leave
// light icons on light faces. So none of the desktop's colour scheme, style, font or
// icon theme applies (a platform theme such as qt6ct, a desktop's dark mode):
// everything is set when the display starts, and set again whenever the desktop
// changes its theme while a program runs. The desktop still places, decorates and
// scales the windows. GUI thread only.

#include <QFont>
#include <QPalette>

namespace platform::designedlook {

// Fusion's light palette, every colour of every group set.
QPalette Palette();
// "Sans Serif" at 9 points: what Qt uses where no desktop theme names a font.
QFont Font();

// Makes the look the application's own and keeps it so. Once per application;
// later calls do nothing.
void Install();

}  // namespace platform::designedlook
