// The main of every test program: the tests run with no display and no sound card,
// whoever starts them (make test, ctest, or the program by hand).

#include "platform/os/ProgramModule.h"
#include "platform/reports/PrintModule.h"
#include "platform/viewerkit/PdfModule.h"
#include "support/SanitizerNotes.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The test programs live apart from the five programs: the modules are where the
    // build put them for those.
    platform::pdfmodule::Module().SetFoldersForTest({QUILLERY_MODULES_DIR});
    platform::printmodule::Module().SetFoldersForTest({QUILLERY_MODULES_DIR});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
