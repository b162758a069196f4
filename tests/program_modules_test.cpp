// The printer support comes from a module of its own, loaded the first time a program
// sets up or uses a printer: before that no printer library is in the process (no
// program's start maps one), the module is loaded once however many sheets follow,
// and without a usable module a sheet is not printed, with a reason for the user and
// a line on standard error, said once.
//
// This test program links no printer library itself, as the programs do not. The
// cases without a module come first: once a process has loaded the module it keeps it.

#include "book/Content.h"
#include "platform/os/ProgramModule.h"
#include "platform/reports/PrintModule.h"
#include "platform/reports/ReportScreenPorts.h"
#include "platform/reports/SheetPrinter.h"
#include "platform/viewerkit/PdfModule.h"
#include "support/MissingModules.h"
#include "support/OsFixtures.h"
#include "support/SheetPages.h"
#include "support/Subprocess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace platform;
using namespace std::chrono_literals;

namespace {

::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new testsupport::GuiAppEnvironment);

// What the process has mapped of a library whose file name holds `name`.
bool mapped(const std::string& name)
{
    return ostest::ReadFile("/proc/self/maps").value_or("").find(name) != std::string::npos;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Sheets printed into PDF files in a folder of their own, as the environment
// variable asks.
class Sheets : public ::testing::Test {
protected:
    void SetUp() override { setenv(kPrintToPdfDirVariable, pdfs.Path().c_str(), 1); }
    void TearDown() override { unsetenv(kPrintToPdfDirVariable); }

    PrintResult PrintSheet()
    {
        const book::SheetEntry& sheet = book::BookA().sheets.front();
        return printer.Print({testsupport::PrintedPage(sheet)}, "ardwenbk$" + sheet.procedure);
    }

    ostest::TempDir pdfs;
    SheetPrinter printer{[] { return std::string(); }};
};

}  // namespace

// First in this program: once a process has loaded the module it keeps it.
TEST_F(Sheets, WithoutAModuleNothingIsPrintedAndTheUserIsToldWhy)
{
    for (const testsupport::MissingModule& c : testsupport::kMissingModules) {
        SCOPED_TRACE(c.name);
        ostest::TempDir modules;
        testsupport::LookOnlyIn(printmodule::Module(), modules.Path(), c);
        const int loadsBefore = printmodule::Module().LoadsForTest();

        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 2; ++i) {
            const PrintResult result = PrintSheet();
            EXPECT_TRUE(result.ran);
            EXPECT_FALSE(result.printed);
            EXPECT_EQ(result.error, "Printing is not installed.");
        }
        EXPECT_EQ(ReportScreenPorts().makePrinter(), nullptr);  // Print Setup has nothing to set up
        const std::string said = ::testing::internal::GetCapturedStderr();

        // Said once, with the reason, however many sheets were not printed.
        const std::string line = "printing is not installed: ";
        EXPECT_NE(said.find(line), std::string::npos) << said;
        EXPECT_EQ(said.find(line), said.rfind(line)) << said;
        EXPECT_EQ(printmodule::Module().LoadsForTest() - loadsBefore, c.loads);
        EXPECT_TRUE(filesIn(pdfs.Path()).empty());
        EXPECT_FALSE(mapped("libQt6PrintSupport"));
    }
    printmodule::Module().SetFoldersForTest({QUILLERY_MODULES_DIR});
    printmodule::Module().ForgetMissingForTest();
}

TEST_F(Sheets, TheFirstSheetLoadsTheModuleOnceAndOnlyThen)
{
    ASSERT_FALSE(mapped("libQt6PrintSupport")) << "this test program must not link Qt's printer library";
    const int loadsBefore = printmodule::Module().LoadsForTest();
    for (int i = 0; i < 2; ++i) {
        const PrintResult result = PrintSheet();
        EXPECT_TRUE(result.printed) << result.error;
        EXPECT_TRUE(std::filesystem::is_regular_file(result.file)) << result.file;
    }
    EXPECT_EQ(filesIn(pdfs.Path()).size(), 2u);
    EXPECT_NE(ReportScreenPorts().makePrinter(), nullptr);
    EXPECT_TRUE(mapped("libQt6PrintSupport"));
    EXPECT_TRUE(mapped(printmodule::kFileName));
    EXPECT_EQ(printmodule::Module().LoadsForTest(), loadsBefore + 1);
}

// The programs in the build's program folder find the modules the build made, as the
// installed ones find the installed ones (Install.DesktopEntries checks that place).
TEST(ProgramModules, TheProgramsFindTheModulesTheBuildMade)
{
    for (const char* module : {pdfmodule::kFileName, printmodule::kFileName}) {
        SCOPED_TRACE(module);
        bool found = false;
        for (const std::string& folder : ProgramModule::FoldersFor(QUILLERY_PROGRAM_DIR))
            found = found || std::filesystem::is_regular_file(std::filesystem::path(folder) / module);
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(ProgramModule::FoldersFor("").empty());
}

// A program's start to its first window loads neither module nor the libraries under
// them: the dynamic loader names every file it loads.
TEST(ProgramModules, TheProgramsStartWithoutTheModules)
{
    for (const char* program : {"vorlane", "ardwenbk"}) {
        SCOPED_TRACE(program);
        ostest::TempDir songs, config, output;
        testsupport::Subprocess::Options options;
        options.argv = {std::string(QUILLERY_PROGRAM_DIR) + "/" + program};
        options.environment = {{"XDG_CONFIG_HOME", config.Path()},
                               {"QT_QPA_PLATFORM", "offscreen"},
                               {"QUILLERY_EXIT_WHEN_SHOWN", "1"},
                               {"LD_DEBUG", "files"}};
        options.folder = songs.Path();
        options.outputFolder = output.Path();
        testsupport::Subprocess run(options);
        ASSERT_TRUE(run.Started());
        const std::optional<int> status = run.WaitForExit(60s);
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << run.Errors();
        EXPECT_NE(run.Output().find("shown"), std::string::npos);
        const std::string loaded = run.Errors();
        ASSERT_NE(loaded.find("libQt6Widgets"), std::string::npos) << "the loader named no file:\n" << loaded;
        for (const char* unwanted : {"libQt6Pdf", pdfmodule::kFileName, "libQt6PrintSupport", printmodule::kFileName})
            EXPECT_EQ(loaded.find(unwanted), std::string::npos) << unwanted;
    }
}
