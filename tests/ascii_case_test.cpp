// Letter case of names by ASCII rules, whatever the locale: in a Turkish locale the C
// library keeps "i" small when asked for capitals (its capital is "İ") and "I"
// capital when asked for small letters, which lost every built-in picture with an "i"
// in its name. Each place that maps names between cases, with the Turkish locale set
// as the display toolkit sets it from LANG.

#include "platform/os/AsciiCase.h"
#include "platform/os/FileNameCase.h"
#include "platform/os/IniFile.h"
#include "platform/os/MciCommand.h"
#include "platform/contract/ResourceName.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cctype>
#include <string>

namespace {

using namespace platform;

class TurkishLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "tr_TR.UTF-8"))
            GTEST_SKIP() << "the locale tr_TR.UTF-8 is not installed (scripts/install-deps makes it, as root)";
        // What the test is about: the C library's own mapping is the locale's here.
        ASSERT_NE(std::toupper('i'), 'I');
        ASSERT_NE(std::tolower('I'), 'i');
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_F(TurkishLocale, NamesMapByAsciiRules)
{
    EXPECT_EQ(AsciiUpper(std::string("Dawnslig.jpg")), "DAWNSLIG.JPG");
    EXPECT_EQ(AsciiLower(std::string("KITTEN.MP3")), "kitten.mp3");
    EXPECT_TRUE(EqualIgnoringAsciiCase("DragFullWindows", "DRAGFULLWINDOWS"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("\xc4\xb0", "i")) << "only ASCII letters have a case";

    // Built-in pictures and icons.
    EXPECT_EQ(ResourceName("Dawnslig.jpg"), "DAWNSLIG_JPG");
    EXPECT_EQ(ResourceName("~musicNote.ico"), "MUSICNOTE_ICO");

    // INI sections and keys.
    IniFile ini;
    ini.Parse("[DISPLAY]\nWIDTH=640\n");
    EXPECT_EQ(ini.Value("display", "width"), "640");
    ini.SetValue("Display", "Width", "800");
    EXPECT_EQ(ini.Serialize(), "[DISPLAY]\nWIDTH=800\n");

    // Media command words.
    mci::MciCommand command;
    ASSERT_EQ(ParseMciCommand("OPEN MPEGVIDEO!Kitten.mp3 ALIAS Mp3", &command), 0u);
    EXPECT_EQ(command.type, "mpegvideo");
    EXPECT_EQ(command.alias, "Mp3");
    ASSERT_EQ(ParseMciCommand("STATUS Mp3 MODE", &command), 0u);

    // Song and content files on a disc copied in capitals.
    ostest::TempDir disc;
    ostest::WriteFile(disc / "KITTEN.MP3", "");
    ostest::WriteFile(disc / "PRICE.PDF", "");
    EXPECT_EQ(FindFileIgnoringCase("Kitten.mp3", disc.Path()), "KITTEN.MP3");
    EXPECT_EQ(FindFileIgnoringCase("price.pdf", disc.Path()), "PRICE.PDF");
}

}  // namespace
