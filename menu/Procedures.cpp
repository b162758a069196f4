#include "menu/Procedures.h"

#include "menu/Copyright.h"
#include "menu/MainWindow.h"
#include "platform/runtime/Runtime.h"

namespace menu {

using namespace platform;

void RegisterMenu()
{
    LayoutRegistry::Add(MainLayout());
    LayoutRegistry::Add(CopyrightLayout());
    // Only the notice is STARTed; the menu window and the viewer are called directly.
    rt::SetProcedures({{"copyright", [] { copyright(); }}});
}

}  // namespace menu
