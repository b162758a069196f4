#pragma once
// A window with one control of every kind a link can sit on, prepared on the test's
// thread, with a Hyperlinker over it whose openers only record what they were asked
// to open. The freedesktop folders point at an empty temporary tree, so the user's own
// mail and browser settings never reach a test.

#include "menu/Hyperlinker.h"
#include "platform/contract/NullDisplay.h"
#include "platform/runtime/Mouse.h"
#include "platform/runtime/Runtime.h"
#include "support/OsFixtures.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace linktest {

using namespace platform;

// Field numbers of the test window.
constexpr int kStringLink = 1;  // a string with its own colour, weight 700
constexpr int kButton = 2;
constexpr int kString = 3;
constexpr int kEntry = 4;
constexpr int kList = 5;
constexpr int kPicture = 6;
constexpr int kMenuItem = 7;
constexpr int kCombo = 8;
constexpr int kTextBox = 9;
constexpr int kOwnRegion = 2800;  // a region of the window's own, not a hot region

constexpr Colour kStringColour = 0x00336699;
constexpr Rect kStringRect{10, 20, 40, 8};
constexpr Rect kListRect{0, 40, 100, 50};

inline ControlSpec Control(int field, ControlKind kind, std::string text, Rect rect = {})
{
    return {.field = field, .kind = kind, .text = std::move(text), .rect = rect};
}

inline WindowLayout LinkLayout(Colour windowFont)
{
    WindowLayout layout;
    layout.label = "linktest$LINK001";
    layout.structure = "P1$WINDOW";
    layout.rect = {0, 0, 300, 200};
    layout.font.colour = windowFont;
    ControlSpec title = Control(kStringLink, ControlKind::String, "Write to us", kStringRect);
    title.font.colour = kStringColour;
    title.font.weight = 700;
    layout.controls = {
        title,
        Control(kButton, ControlKind::Button, "http://caption.example/", {10, 30, 40, 12}),
        Control(kString, ControlKind::String, "http://string.example/", {60, 20, 30, 8}),
        Control(kEntry, ControlKind::Entry, "http://typed.example/", {10, 100, 60, 10}),
        Control(kList, ControlKind::List, "", kListRect),
        Control(kPicture, ControlKind::Picture, "", {120, 10, 20, 20}),
        Control(kMenuItem, ControlKind::MenuItem, "Menu caption"),
        Control(kCombo, ControlKind::Combo, "http://combo.example/", {10, 120, 60, 10}),
        Control(kTextBox, ControlKind::Text, "http://text.example/", {10, 140, 60, 10}),
        Control(kOwnRegion, ControlKind::Region, "", {200, 10, 20, 20}),
    };
    return layout;
}

// What the link code asked to open.
struct Openings {
    std::vector<std::string> opened;                           // through the desktop opener
    std::vector<std::pair<std::string, std::string>> mailed;   // exec line, address
    std::uint32_t result = 42;                                 // what the opener answers
};

template <typename Links = menu::Hyperlinker>
class LinkWindow {
public:
    explicit LinkWindow(Colour windowFont = kNoColour)
    {
        rt::SetDisplay(&display);
        window = rt::Prepare(LinkLayout(windowFont));
        links.SetWindow(window);
        links.SetOpeners({[this](const std::string& address) {
                              openings.opened.push_back(address);
                              return openings.result;
                          },
                          [this](const std::string& exec, const std::string& address) {
                              openings.mailed.emplace_back(exec, address);
                              return 0;
                          }});
    }
    ~LinkWindow()
    {
        rt::Release(window);
        rt::RestoreAppCursor();
        rt::SetDisplay(nullptr);
    }
    LinkWindow(const LinkWindow&) = delete;
    LinkWindow& operator=(const LinkWindow&) = delete;

    // The window's event as its loop would hand it to the owner's OnEvent hook.
    void Send(int eventCode, int field)
    {
        rt::SetCurrentEvent({window->Id(), eventCode, field, 0});
        links.DispatchEvent();
    }

    // The events posted to the window and not yet taken.
    std::vector<Event> Posted()
    {
        std::vector<Event> out;
        while (auto e = rt::Queue().TryTake(window->Id()))
            out.push_back(*e);
        return out;
    }

    // The link of a control (the first in the queue's order), or a zeroed record.
    menu::LinkItem Item(int control) const
    {
        if (links.ITEMQ)
            for (const menu::LinkItem& item : *links.ITEMQ)
                if (item.CONTROL == control)
                    return item;
        return {};
    }

    ostest::TempDir xdg;
    ostest::ScopedEnv configHome{"XDG_CONFIG_HOME", xdg / "config"};
    ostest::ScopedEnv configDirs{"XDG_CONFIG_DIRS", xdg / "sysconfig"};
    ostest::ScopedEnv dataHome{"XDG_DATA_HOME", xdg / "data"};
    ostest::ScopedEnv dataDirs{"XDG_DATA_DIRS", xdg / "sysdata"};
    ostest::ScopedEnv desktop{"XDG_CURRENT_DESKTOP", std::nullopt};
    NullDisplay display;
    WindowPtr window;
    Links links;
    Openings openings;
};

}  // namespace linktest
