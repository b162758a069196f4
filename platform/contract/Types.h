#pragma once
// Plain value types shared by the window runtime, the class library and the display.
// Positions and sizes of window controls are dialog units; colours are stored as
// blue-green-red values (0x00BBGGRR) and converted only by the display.

#include <cstdint>
#include <string>

namespace platform {

using Colour = std::uint32_t;
constexpr Colour kNoColour = 0xFFFFFFFFu;  // "not set": the system's default applies
constexpr Colour kWhite = 0x00FFFFFFu;
constexpr Colour kRed = 0x000000FFu;
constexpr Colour kBlue = 0x00FF0000u;

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;  // 0: no size set, the control takes the size of its text
    int h = 0;
    bool operator==(const Rect&) const = default;
};

struct Font {
    std::string face;  // empty: the window's or the system's face
    int size = 0;      // points; 0: not set
    int weight = 0;    // 400 normal, 700 bold; 0: not set
    Colour colour = kNoColour;
    bool operator==(const Font&) const = default;
};

// Control kinds, numbered as the runtime numbers them.
enum class ControlKind : int {
    String = 2,
    Picture = 3,
    Region = 4,
    Entry = 8,
    Button = 9,
    Progress = 11,
    List = 14,
    Combo = 15,
    Text = 17,
    Menu = 19,
    MenuItem = 20,
    Separator = 21,
    Host = 30,  // a placeholder rectangle that hosts an embedded browser
};

// Event numbers of the runtime.
namespace event {
constexpr int Accepted = 1;
constexpr int Selected = 2;
constexpr int MouseIn = 11;
constexpr int MouseOut = 12;
constexpr int MouseMove = 13;
constexpr int AlertKey = 20;     // a key armed as alert key was pressed; KEYCODE tells which
constexpr int CloseDown = 512;
constexpr int CloseWindow = 513;
constexpr int OpenWindow = 514;
constexpr int LoseFocus = 516;
constexpr int GainFocus = 517;
constexpr int Timer = 523;
constexpr int Sized = 561;
constexpr int Completed = 600;
}  // namespace event

// Key codes the runtime reports through KEYCODE.
namespace key {
constexpr int MouseLeft = 1;
constexpr int MouseRight = 2;
constexpr int MouseLeft2 = 5;  // double click
constexpr int Enter = 13;
constexpr int Escape = 27;
}  // namespace key

// Standard actions a control can carry; the runtime performs them itself.
namespace stdaction {
constexpr int None = 0;
constexpr int WindowList = 1;
constexpr int Tile = 2;
constexpr int Cascade = 3;
constexpr int ArrangeIcons = 4;
constexpr int HelpContents = 5;
constexpr int HelpOnHelp = 6;
constexpr int HelpSearch = 7;
constexpr int HelpProgram = 8;
constexpr int Close = 15;
constexpr int PrintSetup = 16;
}  // namespace stdaction

}  // namespace platform
