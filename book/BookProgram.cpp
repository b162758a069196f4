#include "book/BookProgram.h"

#include "book/Frame.h"
#include "book/Globals.h"
#include "book/Procedures.h"
#include "platform/os/Mci.h"
#include "platform/runtime/Module.h"

namespace book {
namespace {

const std::vector<platform::ModuleHandler>& moduleHandlers()
{
    static const std::vector<platform::ModuleHandler> table = {
        {platform::kModuleHandlerKind, platform::rt::OleModuleHook, platform::rt::OleModuleHook},
        {platform::kModuleHandlerKind, BookGlobalsInit, BookGlobalsInit},
        {platform::kModuleHandlerKind, platform::rt::LibraryFileManagers, platform::rt::LibraryFileManagers},
        {platform::kModuleHandlerKind, platform::rt::LibraryEditWindows, platform::rt::LibraryEditWindows},
        {platform::kModuleHandlerKind, platform::rt::LibraryErrorWindow, platform::rt::LibraryErrorWindow},
    };
    return table;
}

}  // namespace

int BookEntry(const BookContent& content)
{
    SetBook(content);
    RegisterContent(content);
    return platform::rt::RunModule(moduleHandlers(), platform::kRuntimeMajorVersion,
                                   platform::kBookRuntimeMinorVersion, 0, BookMain);
}

void BookGlobalsInit(int flag)
{
    if (flag == 0)
        platform::BuildProgramGlobals();
}

void BookMain()
{
    platform::rt::ProgramBodyEntry();
    platform::RunProgramBody({.iniFile = Book().iniFile, .mainWindow = Amain});
}

platform::WarmUp BookWarmUp(const BookContent& content)
{
    platform::WarmUp warmUp;
    warmUp.startInBackground = [] { platform::mci::Prepare(); };
    if (!content.pages.empty())
        warmUp.windows.push_back(content.pages.front().layout);
    return warmUp;
}

}  // namespace book
