// Bare and relative file names found in any letter case, by the programs (songs, the
// price list, the help file) and by the build (the publisher's pictures in assets/):
// one table, both lookups.

#include "platform/os/FileNameCase.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using platform::FindFileIgnoringCase;

// A song folder as a disc copied to Linux may leave it.
class FileNameCase : public ::testing::Test {
protected:
    FileNameCase()
    {
        for (const char* file : {"Ardw1.mp3", "Belm2.mp3", "ARDW2.MP3", "cind1.MP3", "CIND1.mp3", "Cind1.Mp3",
                                 "KITTEN.MP3", "SONGS/ARDW3.MP3", "SONGS/ardw3.mp3.txt", "sub/bookhelp.hlp",
                                 "notes", "NOTES/a.mp3", "\xc3\x89T\xc3\x89.mp3"})
            ostest::WriteFile(songs + "/" + file, "x");
        std::filesystem::create_directories(songs + "/price.pdf");
        std::filesystem::create_directories(songs + "/Kitten.mp3");
        std::filesystem::create_symlink("Belm2.mp3", songs + "/LINKED.MP3");
        ostest::WriteFile(root / "Dove1.mp3", "in the folder above");
    }

    ostest::TempDir root;
    const std::string songs = root / "songs";
};

struct Lookup {
    const char* asked;
    const char* found;  // what the program opens
    bool exists;        // a file of that name is there (the build's lookup finds it)
};

const Lookup kTable[] = {
    {"Ardw1.mp3", "Ardw1.mp3", true},       // exact
    {"BElm2.mp3", "Belm2.mp3", true},       // other case
    {"Ardw2.mp3", "ARDW2.MP3", true},       // all capitals on disc
    {"cind1.mp3", "CIND1.mp3", true},       // three candidates: the first in byte order
    {"CinD1.MP3", "CIND1.mp3", true},       // ... whatever the case asked
    {"Cind1.Mp3", "Cind1.Mp3", true},       // the exact one when it is among them
    {"Dove1.mp3", "Dove1.mp3", false},      // none here; the folder above is not searched
    {"bookhelp.hlp", "bookhelp.hlp", false},  // nor a folder below
    {"PRICE.PDF", "PRICE.PDF", false},      // only a folder of that name
    {"Kitten.mp3", "KITTEN.MP3", true},     // the exact name is a folder, the file is in capitals
    {"linked.mp3", "LINKED.MP3", true},     // a link to a file is a file
    {"\xc3\xa9t\xc3\xa9.mp3", "\xc3\xa9t\xc3\xa9.mp3", false},  // letters beyond ASCII keep their case
    {"", "", false},
};

TEST_F(FileNameCase, BareNamesInTheProgramsFolder)
{
    ostest::ScopedCwd cwd(songs);
    for (const Lookup& row : kTable) {
        EXPECT_EQ(FindFileIgnoringCase(row.asked), row.found) << '"' << row.asked << '"';
        EXPECT_EQ(FindFileIgnoringCase(row.asked, songs), row.found) << '"' << row.asked << "\" in " << songs;
    }
}

TEST_F(FileNameCase, EachPartOfARelativeName)
{
    ostest::ScopedCwd cwd(root.Path());
    const struct {
        const char* asked;
        const char* found;
    } rows[] = {
        {"songs/songs/ardw3.mp3", "songs/SONGS/ARDW3.MP3"},
        {"songs/ardw3.mp3", "songs/ardw3.mp3"},  // only in a folder below
        {"Songs/Songs/Ardw3.Mp3", "songs/SONGS/ARDW3.MP3"},
        {"songs/notes/A.MP3", "songs/NOTES/a.mp3"},  // "notes" is a file, so the folder is "NOTES"
        {"songs/./belm2.mp3", "songs/./Belm2.mp3"},
        {"songs/../Songs/belm2.mp3", "songs/../songs/Belm2.mp3"},
        {"SONGS/SONGS", "SONGS/SONGS"},  // a folder is never the file
        {"songs/SONGS/none.mp3", "songs/SONGS/none.mp3"},
        {"none/ardw3.mp3", "none/ardw3.mp3"},
        {"songs/", "songs/"},
        {"/nonexistent/ARDW1.mp3", "/nonexistent/ARDW1.mp3"},  // absolute: as it stands
    };
    for (const auto& row : rows)
        EXPECT_EQ(FindFileIgnoringCase(row.asked), row.found) << row.asked;
    EXPECT_EQ(FindFileIgnoringCase("SONGS/ardw1.MP3", root.Path()), "songs/Ardw1.mp3");
}

// The build's lookup of the publisher's pictures (cmake/FileNameCase.cmake) finds
// what the programs find.
TEST_F(FileNameCase, TheBuildFindsTheSameFiles)
{
    for (const Lookup& row : kTable) {
        if (!*row.asked)
            continue;
        const std::string command = "'" QUILLERY_CMAKE_COMMAND "' -DFOLDER='" + songs + "' -DNAME='" + row.asked +
                                    "' -P '" QUILLERY_CMAKE_MODULES "/FileNameCase.cmake' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ASSERT_EQ(::pclose(pipe), 0) << output;
        const std::string expected = std::string("-- found:") + (row.exists ? row.found : "") + "\n";
        EXPECT_EQ(output, expected) << '"' << row.asked << '"';
    }
}

}  // namespace
