// The collection menu: the title, the four book buttons, the series' web pages,
// the price list, the copyright notice and the help file.

#include "menu/MenuProgram.h"
#include "platform/display/ProgramHost.h"
#include "platform/os/StandardStreams.h"
#include "platform/viewerkit/QtBrowserPort.h"

int main(int argc, char** argv)
{
    platform::SettleStandardStreams();
    platform::SetDesktopEntry(QUILLERY_DESKTOP_ENTRY);
    return platform::RunProgram(argc, argv, [] { return menu::MenuEntry(); }, platform::BrowserScreenPorts());
}
