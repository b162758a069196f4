#pragma once
// The menu window: the collection's title, the four book buttons that start the
// book programs, and the menus of web pages, ordering and help. It runs on the
// program thread until the user closes it.

#include "menu/Hyperlinker.h"
#include "platform/classlib/WindowController.h"
#include "platform/contract/Layout.h"

namespace menu {

// Field numbers of the menu window, in declaration order: menus and items first,
// then the tool bar's Exit button, the Ardwen button, the title and the other
// three book buttons.
namespace mainfield {
constexpr int File = 1;
constexpr int FileExit = 2;
constexpr int Websites = 3;
constexpr int Quillerine = 4;
constexpr int WebsitesProducts = 5;
constexpr int TeacherParentResources = 6;
constexpr int Activities = 7;
constexpr int Discussion = 8;
constexpr int Ordering = 9;
constexpr int OnlineOrdering = 10;
constexpr int SnailMailOrderingForm = 11;
constexpr int EmailUs = 12;
constexpr int Help = 13;
constexpr int HelpContents = 14;
constexpr int WebHelpDiscussion = 15;
constexpr int HelpAbout = 16;
constexpr int ToolbarExit = 17;
constexpr int Ardwen = 18;
constexpr int Title = 19;
constexpr int Bellmoor = 20;
constexpr int Cindral = 21;
constexpr int Dovecrest = 22;
}  // namespace mainfield

// The built-in layout of the menu window ("vorlane$vorl001", "P1$WINDOW").
const platform::WindowLayout& MainLayout();

// Runs the menu window until it closes; leaves Execute's result in ResponseCode.
void Main();

// The menu window's object with its own hooks.
class MainWindow : public platform::WindowController {
public:
    MainWindow(platform::WindowPtr window, platform::ToolbarDispatcher& toolbar, Hyperlinker& links);

    int Setup() override;
    int Teardown() override;
    int OnAccepted() override;
    int OnEvent() override;

private:
    void AcceptedStep1() {}
    void AcceptedStep2() {}
    void OrderFormChosen();
    void AboutChosen();

    platform::ToolbarDispatcher& toolbar_;
    Hyperlinker& links_;
};

}  // namespace menu
