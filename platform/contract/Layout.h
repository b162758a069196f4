#pragma once
// Built-in window layouts: the data from which the runtime prepares a window.
// Layouts are C++ data in each program, found by label and structure name.

#include "platform/contract/Types.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

// Where a control lives in its window.
enum class Placement {
    Client,   // the window's client area
    Toolbar,  // the window's toolbar (positions relative to the toolbar)
    MenuBar,  // a menu, or an item standing on the menu bar itself
    InMenu,   // an item inside the menu given by `parent`
};

// Stock pictures of the runtime that a button may show.
enum class StockIcon { None, Print, Stop, Exit };

// Every member has an initialiser, so a layout names only what it sets, in member
// order: ControlSpec{.field = 4, .kind = ControlKind::Button, .text = "OK"}.
struct ControlSpec {
    int field = 0;
    std::string useName{};  // "?NEXT"
    ControlKind kind = ControlKind::String;
    std::string text{};
    Font font{};
    Rect rect{};
    Placement placement = Placement::Client;
    int parent = 0;       // InMenu: the field of the menu that holds the item
    bool hidden = false;
    bool disabled = false;
    bool centred = false;  // text centred in its rectangle
    std::string icon{};      // built-in icon file name ("musicNote.ico")
    StockIcon stockIcon = StockIcon::None;
    std::string tip{};
    // What a screen reader says for a control that shows only an icon or symbols and
    // has no tip: one plain word for what it does ("Song").
    std::string spokenName{};
    std::string picture{};  // Picture: the built-in picture file name
    int stdAction = stdaction::None;
    std::string message{};  // one-line help text shown in the status line
    Colour background = kNoColour;

    // Font style flags kept beside the weight: a control's font style as the runtime
    // reports it is the weight (400, 700 ...) with these bits added.
    static constexpr int kItalic = 0x1000;
    static constexpr int kUnderline = 0x2000;
    static constexpr int kStrikeout = 0x4000;
    static constexpr int kStyleFlags = kItalic | kUnderline | kStrikeout;

    // One entry of a list's style table: how the cells of a column (or one row's
    // cell) that use this style number are drawn.
    struct ListStyle {
        int fontStyle = 0;            // weight and flags, as above; 0: the list's own
        Colour textColour = kNoColour;
        bool operator==(const ListStyle&) const = default;
    };

    int fontFlags = 0;         // italic, underline, strikeout bits of the font style
    std::string cursor{};      // named cursor shown over the control; empty: the default
    bool immediate = false;    // mouse-in, mouse-move and mouse-out are reported as they happen
    std::map<int, ListStyle> listStyles{};  // list: the style table, by style number
    std::map<int, int> columnStyles{};      // list: column number -> style number
};

enum class WindowKind {
    AppFrame,  // MDI application frame; MdiChild windows open inside it
    MdiChild,
    Window,    // a window of its own on the desktop
};

struct WindowLayout {
    std::string label;      // "ardwenbk$ARDWN016"
    std::string structure;  // "P1$WINDOW"
    WindowKind kind = WindowKind::Window;
    std::string caption;
    std::string icon;
    std::string wallpaper;
    Rect rect;             // x, y < 0: the platform's default position
    bool centred = false;  // centred on the screen
    Colour background = kNoColour;
    Colour selectedText = kNoColour;
    Colour selectedBackground = kNoColour;
    Font font;                 // the window's own font; a control without a colour takes its colour
    int toolbarHeight = 0;     // dialog units; 0: no toolbar
    Colour toolbarBackground = kNoColour;
    int timer = 0;             // hundredths of a second; 0: no timer
    bool statusBar = false;
    // Closing this window ends the program: every other runtime thread is ended
    // and joined when it is released.
    bool mainWindow = false;
    std::vector<ControlSpec> controls;
};

// The program's built-in layouts. Registered once at start-up, read-only after.
class LayoutRegistry {
public:
    static void Add(const WindowLayout& layout);
    static const WindowLayout* Find(const std::string& label, const std::string& structure);
    static void Clear();
};

}  // namespace platform
