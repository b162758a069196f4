#include "book/BookProgram.h"

#include "book/Frame.h"
#include "book/Globals.h"
#include "book/Procedures.h"
#include "platform/os/Mci.h"
#include "platform/runtime/Module.h"

namespace book {

int BookEntry(const BookContent& content)
{
    SetBook(content);
    RegisterContent(content);
    // The OLE hook comes first and the book's own handler second (the menu has them
    // the other way round).
    return platform::rt::RunModule(platform::ProgramModuleHandlers(platform::rt::OleModuleHook, BookGlobalsInit),
                                   platform::kRuntimeMajorVersion, platform::kBookRuntimeMinorVersion, 0, BookMain);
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
