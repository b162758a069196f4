// The open commands, answered from a temporary freedesktop tree.

#include "platform/os/Registry.h"
#include "support/OsFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;

// Fixture that fills one temporary tree with lists and desktop files at all four XDG levels, so
// each lookup shows which level's entry is used.
class Registry : public ::testing::Test {
protected:
    // The constructor body runs after every member is built, so root exists and the XDG variables
    // already point into it when these files are written.
    Registry()
    {
        // Lists and applications found at every level, to see which one wins.
        ostest::WriteFile(root / "config/mimeapps.list",
                          "[Default Applications]\ntext/html=gone.desktop;web.desktop;\n");
        // The system config list gives text/html a different default than the user's list; ".htm"
        // still expects web.desktop, so the user's list is read first. Its mailto entry is the
        // only one at the config levels.
        ostest::WriteFile(root / "sysconfig/mimeapps.list",
                          "[Default Applications]\ntext/html=other.desktop\n"
                          "x-scheme-handler/mailto=mail.desktop\n");
        // The data-level list names other.desktop for mailto, yet the mailto command expected
        // below is mail.desktop's, so the config dirs' lists rank above this one.
        ostest::WriteFile(root / "data/applications/mimeapps.list",
                          "[Default Applications]\nx-scheme-handler/mailto=other.desktop\n");
        // The [Desktop Action private] group has its own Exec; the expected command is "web --new
        // %u", so only the [Desktop Entry] group's Exec is returned.
        ostest::WriteFile(root / "data/applications/web.desktop",
                          "[Desktop Entry]\nType=Application\nName=Web\nExec=web --new %u\nMimeType=text/html;\n"
                          "[Desktop Action private]\nExec=web --private\n");
        // In the file the Exec line reads "/opt/my mail/bin/mail" in quotes, then -compose\s%u and
        // four backslashes before x. The file has no Type or Name key and is still used.
        ostest::WriteFile(root / "sysdata/applications/mail.desktop",
                          "[Desktop Entry]\nExec=\"/opt/my mail/bin/mail\" -compose\\s%u \\\\\\\\x\n"
                          "MimeType=x-scheme-handler/mailto\n");
        ostest::WriteFile(root / "sysdata/applications/other.desktop",
                          "[Desktop Entry]\nExec=other %U\nMimeType=text/html;x-scheme-handler/mailto;\n");
    }

    // Declared before the ScopedEnv members, so it is built first and its paths can feed their
    // initializers.
    ostest::TempDir root;
    ostest::ScopedEnv configHome{"XDG_CONFIG_HOME", root / "config"};
    ostest::ScopedEnv configDirs{"XDG_CONFIG_DIRS", root / "sysconfig"};
    ostest::ScopedEnv dataHome{"XDG_DATA_HOME", root / "data"};
    ostest::ScopedEnv dataDirs{"XDG_DATA_DIRS", root / "sysdata"};
    // With nullopt no desktop name is set, so no desktop-specific list comes into play unless a
    // test sets its own.
    ostest::ScopedEnv desktop{"XDG_CURRENT_DESKTOP", std::nullopt};
};

// One key and the value RegQueryDefaultValue must give for it; nullopt means no value at all.
struct KeyCase {
    const char* key;
    std::optional<std::string> value;
};

TEST_F(Registry, AnswersTheKeysTheLinksRead)
{
    // ".htm": the user's list names gone.desktop first, but no such file exists, so web.desktop
    // follows. ".HTM" and the mixed-case "Shell\Open\Command" show extension and key are matched
    // without regard to case. The mailto key has no id part and still yields the handler's
    // command.
    const KeyCase cases[] = {
        {".htm", "web.desktop"},  // gone.desktop is not installed
        {".HTM", "web.desktop"},
        {".html", "web.desktop"},
        {"web.desktop\\shell\\open\\command", "web --new %u"},
        {"web.desktop\\Shell\\Open\\Command", "web --new %u"},
        // The string escapes are decoded; the Exec quoting is left for the caller.
        {"mailto\\shell\\open\\command", "\"/opt/my mail/bin/mail\" -compose %u \\\\x"},
        {"other.desktop\\shell\\open\\command", "other %U"},
        {"gone.desktop\\shell\\open\\command", std::nullopt},
        {"\\shell\\open\\command", std::nullopt},  // what ".htm" with no default leads to
        {"../applications/web.desktop\\shell\\open\\command", std::nullopt},
        {".txt", std::nullopt},
        {"mailto", std::nullopt},
        {"", std::nullopt},
    };
    // The key is streamed into each failure so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(RegQueryDefaultValue(c.key), c.value) << c.key;
}

TEST_F(Registry, DesktopSpecificListComesFirst)
{
    // "Pale:Dusk" names two desktops; the lists used are the lower-cased "pale-" and "dusk-"
    // prefixed files in the config home.
    ostest::ScopedEnv current("XDG_CURRENT_DESKTOP", "Pale:Dusk");
    ostest::WriteFile(root / "config/dusk-mimeapps.list", "[Default Applications]\ntext/html=other.desktop\n");
    // With only dusk-mimeapps.list present, its entry wins over the plain mimeapps.list's
    // web.desktop.
    EXPECT_EQ(RegQueryDefaultValue(".htm"), "other.desktop");
    ostest::WriteFile(root / "config/pale-mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
    // Once pale-mimeapps.list exists it wins over dusk's, since Pale is listed first in the
    // variable.
    EXPECT_EQ(RegQueryDefaultValue(".htm"), "web.desktop");
}

TEST_F(Registry, HiddenOrBrokenDesktopFileIsNotInstalled)
{
    // A hidden gone.desktop is still not installed, so ".htm" keeps skipping it to web.desktop.
    ostest::WriteFile(root / "data/applications/gone.desktop", "[Desktop Entry]\nExec=gone\nHidden=true\n");
    EXPECT_EQ(RegQueryDefaultValue(".htm"), "web.desktop");
    // The length argument keeps the two leading NUL bytes; the plain literal would stop at the
    // first one and write an empty file. The result is 9 bytes no parser accepts.
    ostest::WriteFile(root / "data/applications/web.desktop", std::string("\0\0garbage", 9));
    EXPECT_FALSE(RegQueryDefaultValue("web.desktop\\shell\\open\\command"));
    // The user's list then has no installed entry left, so the system config list's other.desktop
    // is used.
    EXPECT_EQ(RegQueryDefaultValue(".htm"), "other.desktop") << "next list, since web.desktop is broken";
    // The user's hidden copy hides the system's one too.
    ostest::WriteFile(root / "data/applications/other.desktop", "[Desktop Entry]\nHidden=True\n");
    EXPECT_FALSE(RegQueryDefaultValue("other.desktop\\shell\\open\\command"));
    // Every listed text/html default is now gone, and web.desktop, which declared the type, is
    // unreadable, so nothing is returned.
    EXPECT_FALSE(RegQueryDefaultValue(".htm"));
}

TEST_F(Registry, NoDefaultsAnywhere)
{
    // These later ScopedEnv objects point all four variables at one empty folder instead of the
    // fixture's tree.
    ostest::TempDir empty;
    ostest::ScopedEnv a("XDG_CONFIG_HOME", empty.Path());
    ostest::ScopedEnv b("XDG_CONFIG_DIRS", empty.Path());
    ostest::ScopedEnv c("XDG_DATA_HOME", empty.Path());
    ostest::ScopedEnv d("XDG_DATA_DIRS", empty.Path());
    // Nothing is found at any level, so both keys return no value.
    EXPECT_FALSE(RegQueryDefaultValue(".htm"));
    EXPECT_FALSE(RegQueryDefaultValue("mailto\\shell\\open\\command"));
}

// ------------------------------------------------ the association rules ----

// A desktop file that opens `types` (none: it lists no type).
std::string app(const std::string& types = "")
{
    // The MimeType line ends with ";" and is left out when types is empty; every such file has
    // Exec "app %u", which the tree test relies on.
    return "[Desktop Entry]\nType=Application\nExec=app %u\n" + (types.empty() ? "" : "MimeType=" + types + ";\n");
}

// One parameterized case: files to lay out, an optional desktop name, the type queried and the id
// expected.
struct TreeCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // below the tree's root
    std::optional<std::string> currentDesktop;
    const char* mimeType;
    std::optional<std::string> expected;  // the default application's id
    // Lets gtest print a case as its name rather than as its raw bytes.
    friend void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.name; }
};

// Folders of each tree: config (the user's), sys1 and sys2 (two config dirs), data
// (the user's data), sysdata (one data dir).
const TreeCase kTrees[] = {
    {"FirstInstalledDefaultWins",
     {{"config/mimeapps.list", "[Default Applications]\ntext/html=gone.desktop;b.desktop;a.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app("text/html")}},
     std::nullopt, "text/html", "b.desktop"},
    {"DefaultMustBeAssociatedWithTheType",
     {{"config/mimeapps.list", "[Default Applications]\ntext/html=b.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app("image/png")}},
     std::nullopt, "text/html", "a.desktop"},
    {"AddedAssociationAssociatesIt",
     {{"config/mimeapps.list", "[Default Applications]\ntext/html=b.desktop\n[Added Associations]\ntext/html=b.desktop;\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app()}},
     std::nullopt, "text/html", "b.desktop"},
    {"RemovedHidesLaterAddedAndListed",
     {{"config/mimeapps.list", "[Removed Associations]\ntext/html=b.desktop;a.desktop\n"},
      {"sys1/mimeapps.list", "[Default Applications]\ntext/html=b.desktop\n[Added Associations]\ntext/html=b.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app("text/html")},
      {"sysdata/applications/c.desktop", app("text/html")}},
     std::nullopt, "text/html", "c.desktop"},
    {"LaterRemovalDoesNotUndoAnEarlierAddition",
     {{"config/mimeapps.list", "[Added Associations]\ntext/html=b.desktop\n"},
      {"sys2/mimeapps.list", "[Removed Associations]\ntext/html=b.desktop\n"},
      {"sysdata/applications/mimeapps.list", "[Default Applications]\ntext/html=b.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app()}},
     std::nullopt, "text/html", "b.desktop"},
    {"NoDefaultTakesTheMostPreferred",
     {{"sys1/mimeapps.list", "[Added Associations]\ntext/html=b.desktop;a.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app("text/html")}},
     std::nullopt, "text/html", "b.desktop"},
    {"DesktopSpecificListBeforePlainOne",
     {{"config/mimeapps.list", "[Default Applications]\ntext/html=b.desktop\n"},
      {"config/plasma-mimeapps.list", "[Default Applications]\ntext/html=a.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app("text/html")}},
     "KDE:Plasma", "text/html", "a.desktop"},
    {"DesktopSpecificListAddsNoAssociation",
     {{"config/kde-mimeapps.list",
       "[Default Applications]\ntext/html=c.desktop\n[Added Associations]\ntext/html=c.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/c.desktop", app()}},
     "KDE", "text/html", "a.desktop"},
    {"ConfigDirsInTheirOrder",
     {{"sys2/mimeapps.list", "[Default Applications]\ntext/html=b.desktop\n"},
      {"sys1/mimeapps.list", "[Default Applications]\ntext/html=a.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app("text/html")}},
     std::nullopt, "text/html", "a.desktop"},
    {"IdWithASubfolder",
     {{"config/mimeapps.list", "[Default Applications]\ntext/html=kde-foo.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/kde/foo.desktop", app("text/html")}},
     std::nullopt, "text/html", "kde-foo.desktop"},
    {"CacheOrderIsThePreference",
     {{"sysdata/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=z.desktop;gone.desktop;y.desktop;\n"},
      {"sysdata/applications/y.desktop", app()},
      {"sysdata/applications/z.desktop", app()},
      {"sysdata/applications/w.desktop", app("text/html")}},  // not in the index
     std::nullopt, "text/html", "z.desktop"},
    {"CacheEntryWithoutItsFileIsNothing",
     {{"sysdata/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=gone.desktop;y.desktop;\n"},
      {"config/mimeapps.list", "[Default Applications]\ntext/html=gone.desktop\n"},
      {"data/applications/gone.desktop", app()},
      {"sysdata/applications/y.desktop", app()}},
     std::nullopt, "text/html", "y.desktop"},
    {"UsersCopyWithoutTheTypeUnassociatesIt",
     {{"data/applications/a.desktop", app()},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app("text/html")},
      {"sysdata/applications/mimeapps.list", "[Default Applications]\ntext/html=a.desktop\n"}},
     std::nullopt, "text/html", "b.desktop"},
    {"SystemAdditionIgnoredForAUsersOwnCopy",
     {{"data/applications/c.desktop", app()},
      {"sysdata/applications/mimeapps.list", "[Added Associations]\ntext/html=c.desktop\n"},
      {"sysdata/applications/c.desktop", app()}},
     std::nullopt, "text/html", std::nullopt},
    {"HiddenUserCopyUninstalls",
     {{"data/applications/a.desktop", "[Desktop Entry]\nHidden=true\n"},
      {"config/mimeapps.list", "[Default Applications]\ntext/html=a.desktop\n"},
      {"sysdata/applications/a.desktop", app("text/html")},
      {"sysdata/applications/b.desktop", app("text/html")}},
     std::nullopt, "text/html", "b.desktop"},
    {"MailHandler",
     {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=web.desktop;mail.desktop\n"},
      {"sysdata/applications/web.desktop", "[Desktop Entry]\nExec=web %u\nMimeType=text/html;\n"},
      {"sysdata/applications/mail.desktop", app("x-scheme-handler/mailto")}},
     std::nullopt, "x-scheme-handler/mailto", "mail.desktop"},
    {"NothingInstalled",
     {{"config/mimeapps.list", "[Default Applications]\ntext/html=gone.desktop\n[Added Associations]\ntext/html=gone.desktop\n"}},
     std::nullopt, "text/html", std::nullopt},
};

// Runs once per kTrees entry; each case builds its own tree, so no state carries from one case to
// the next.
class RegistryTree : public ::testing::TestWithParam<TreeCase> {};

// The default as the menu reads it: ".htm" gives the id, and its open command (or
// the mail command) is the Exec line of that file.
TEST_P(RegistryTree, FindsTheDefaultApplication)
{
    const TreeCase& c = GetParam();
    // Files are written before the variables are set; the lookups below run after both.
    ostest::TempDir root;
    for (const auto& [path, bytes] : c.files)
        ostest::WriteFile(root / path, bytes);
    ostest::ScopedEnv configHome{"XDG_CONFIG_HOME", root / "config"};
    // "/" binds tighter than "+", so this is root/sys1, a colon, then root/sys2: two config dirs
    // with sys1 ranked first, as ConfigDirsInTheirOrder expects.
    ostest::ScopedEnv configDirs{"XDG_CONFIG_DIRS", root / "sys1" + ":" + root / "sys2"};
    ostest::ScopedEnv dataHome{"XDG_DATA_HOME", root / "data"};
    ostest::ScopedEnv dataDirs{"XDG_DATA_DIRS", root / "sysdata"};
    // Most cases pass nullopt; the two desktop-specific cases pass "KDE:Plasma" or "KDE".
    ostest::ScopedEnv desktop{"XDG_CURRENT_DESKTOP", c.currentDesktop};

    // All files that can be chosen come from app(), so any expected default has the command "app
    // %u". MailHandler's web.desktop has "web %u" but is not expected to win.
    const std::optional<std::string> command =
        c.expected ? std::optional<std::string>("app %u") : std::nullopt;
    // text/html cases check the ".htm" id and then that id's open command; the mailto case has
    // only its command key to check.
    if (std::string(c.mimeType) == "text/html") {
        EXPECT_EQ(RegQueryDefaultValue(".htm"), c.expected);
        if (c.expected) {
            EXPECT_EQ(RegQueryDefaultValue(*c.expected + "\\shell\\open\\command"), command);
        }
    } else {
        EXPECT_EQ(RegQueryDefaultValue("mailto\\shell\\open\\command"), command);
    }
}

// Each case's name becomes its test name suffix; the names use only letters, which gtest accepts.
INSTANTIATE_TEST_SUITE_P(Trees, RegistryTree, ::testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.name); });

// The link code reads into a 200-byte buffer, setting the size anew each time.
TEST_F(Registry, CallerBufferLimitHolds)
{
    // The buffer is larger than the size passed, so bytes written beyond that size would be seen.
    char buffer[256];
    long size = 200;
    // Filling with 'Z' makes any byte left untouched stand out.
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(RegQueryValue(".htm", buffer, &size), kRegSuccess);
    EXPECT_STREQ(buffer, "web.desktop");
    // The size comes back as 12: the 11 characters of "web.desktop" plus the terminator. That
    // overwrites size, so it is reset before each call.
    EXPECT_EQ(size, 12);

    size = 200;
    // A key with no value gives kRegFileNotFound and still leaves an empty string in the buffer.
    EXPECT_EQ(RegQueryValue(".txt", buffer, &size), kRegFileNotFound);
    EXPECT_STREQ(buffer, "");

    // 4 + 195 = 199 characters, plus the terminator, is exactly 200 bytes.
    const std::string longExec = "web " + std::string(195, 'a');  // 199 characters: fits exactly
    // This user copy has no Type key and shadows the fixture's web.desktop.
    ostest::WriteFile(root / "data/applications/web.desktop", "[Desktop Entry]\nMimeType=text/html\nExec=" + longExec + "\n");
    size = 200;
    EXPECT_EQ(RegQueryValue("web.desktop\\shell\\open\\command", buffer, &size), kRegSuccess);
    EXPECT_EQ(std::string(buffer), longExec);

    // One more character: 200 characters need 201 bytes, one over the limit.
    ostest::WriteFile(root / "data/applications/web.desktop", "[Desktop Entry]\nMimeType=text/html\nExec=" + longExec + "b\n");
    std::memset(buffer, 'Z', sizeof buffer);
    size = 200;
    EXPECT_EQ(RegQueryValue("web.desktop\\shell\\open\\command", buffer, &size), kRegMoreData);
    EXPECT_STREQ(buffer, "") << "a refused read leaves an empty field";
    // On kRegMoreData the size reports the 201 bytes needed.
    EXPECT_EQ(size, 201);
    EXPECT_EQ(buffer[1], 'Z') << "nothing written past the terminator";

    // With a null buffer and size 0 the call only reports the size, 12 for web.desktop.
    size = 0;
    EXPECT_EQ(RegQueryValue(".htm", nullptr, &size), kRegSuccess);
    EXPECT_EQ(size, 12) << "a null buffer asks for the size";
}

}  // namespace
