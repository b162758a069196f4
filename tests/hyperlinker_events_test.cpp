// Using a link: which target a control opens, how it leaves the program (web addresses
// through the desktop's opener, mail addresses through the registered mail program,
// never through a shell) and what the user is told when the opener fails.

#include "support/LinkWindow.h"

#include "platform/os/ChildProcess.h"
#include "platform/os/MimeApplications.h"
#include "platform/os/Shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace linktest;
using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// --- which target --------------------------------------------------------------------

TEST(HyperlinkerActivation, TargetByKindOfControl)
{
    // `eventField` may be the control itself or its hot region, which is the control number plus
    // 2800. An empty `opened` means the opener must not be called at all.
    struct Case {
        const char* name;
        int control;                         // registered control
        std::optional<std::string> url;      // registered target
        int eventField;                      // the control the accepted event names
        std::optional<std::string> opened;   // what reaches the opener
    };
    const Case cases[] = {
        {"entry: what it shows, whatever its target", kEntry, "http://ignored.example/", kEntry,
         "http://typed.example/"},
        {"string without target: its text", kString, std::nullopt, kString + 2800, "http://string.example/"},
        {"string with target", kString, "http://given.example/", kString + 2800, "http://given.example/"},
        {"button without target: its caption", kButton, std::nullopt, kButton, "http://caption.example/"},
        {"button with blank target: its caption", kButton, "   ", kButton, "http://caption.example/"},
        {"menu item with target", kMenuItem, "http://menu.example/path", kMenuItem, "http://menu.example/path"},
        {"combo box without target: its text", kCombo, std::nullopt, kCombo, "http://combo.example/"},
        {"text box without target: its text", kTextBox, std::nullopt, kTextBox, "http://text.example/"},
        {"picture, through its region", kPicture, "http://picture.example/", kPicture + 2800,
         "http://picture.example/"},
        {"the picture itself reports nothing", kPicture, "http://picture.example/", kPicture, std::nullopt},
        {"region 2800 is looked up as itself", kOwnRegion, "http://own.example/", kOwnRegion, "http://own.example/"},
        {"trailing blanks are padding", kMenuItem, "http://pad.example/   ", kMenuItem, "http://pad.example/"},
        {"another control's event", kMenuItem, "http://menu.example/", kButton, std::nullopt},
        {"an event without a control", kMenuItem, "http://menu.example/", 0, std::nullopt},
    };
    // Each case gets a fresh window, so no link or opening carries over from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWindow<> w;
        w.links.Setup();
        w.links.AddLink(c.control, c.url);
        w.Send(event::Accepted, c.eventField);
        // In every case, an entry opens the text it shows and ignores its target. A blank target
        // counts as no target, and the caption or text is used instead. Trailing blanks are cut
        // from the target. A picture's own event opens nothing; only its region does.
        EXPECT_EQ(w.openings.opened, c.opened ? Strings{*c.opened} : Strings{});
        EXPECT_TRUE(w.openings.mailed.empty());
        if (c.opened) {
            // After an opening, `URLTORUN` holds exactly what reached the opener.
            EXPECT_EQ(w.links.URLTORUN.Value(), *c.opened);
        }
    }
}

TEST(HyperlinkerActivation, HotRegionStandsForItsControl)
{
    LinkWindow<> w;
    w.links.Setup();
    // The fourth argument is the bright (hover) colour, so this hover should paint the string
    // blue.
    w.links.AddLink(kString, "http://three.example/", std::nullopt, 0x00FF0000);
    // 2803 is this string's hot region. The mouse-in sent to the region is counted as a mouse-in
    // on the string.
    w.Send(event::MouseIn, 2803);
    EXPECT_EQ(w.Item(kString).WORKING, 1);
    EXPECT_EQ(w.window->FontColour(kString), 0x00FF0000u);  // the string, not its region
    w.Send(event::Accepted, 2803);
    EXPECT_EQ(w.openings.opened, Strings{"http://three.example/"});
}

TEST(HyperlinkerActivation, BlankTargetOpensNothing)
{
    LinkWindow<> w;
    w.links.Setup();
    w.window->SetText(kButton, "  ");
    w.links.AddLink(kButton);
    // `URLTORUN` is preset so the test can show that a blank target clears it rather than leaving
    // the earlier address.
    w.links.URLTORUN = "http://earlier.example/";
    w.Send(event::Accepted, kButton);
    EXPECT_TRUE(w.openings.opened.empty());
    EXPECT_TRUE(w.links.URLTORUN.IsBlank());
    // A blank target is not an error, so no message box appears.
    EXPECT_TRUE(w.display.Messages().empty());
}

TEST(HyperlinkerActivation, ListOpensItsCurrentColumnsTarget)
{
    LinkWindow<> w;
    w.links.Setup();
    // A list link's target is a column number. This list gets links on columns 2 and 3, and the
    // second one has a normal colour.
    w.links.AddLink(kList, "2");
    w.links.AddLink(kList, "3", 0x000000FF);
    w.window->SetListColumn(kList, 1);  // no link in column 1: nothing, no fallback
    w.Send(event::Accepted, kList);
    EXPECT_TRUE(w.openings.opened.empty());
    // The class's own list address is only the column number.
    w.window->SetListColumn(kList, 3);
    w.Send(event::Accepted, kList);
    // With no derived `GetListUrl`, the address handed to the opener is the column number itself.
    EXPECT_EQ(w.openings.opened, Strings{"3"});
    EXPECT_EQ(w.links.LISTURL.Value(), "3");
}

// A window that links a list gives its rows' addresses through GetListUrl.
class RowAddresses : public menu::Hyperlinker {
public:
    // `returned` is what the override gives back, and `stored` is what it leaves in `LISTURL`.
    // This lets a case make the two differ.
    std::string returned;  // what GetListUrl returns
    std::string stored;    // what it leaves in LISTURL
    std::vector<std::string> asked;
    // Records each call as "control:address", then sets `LISTURL` and returns `returned`. The
    // window decides which of the two it opens.
    std::string GetListUrl(std::int32_t control, const std::string& address, std::optional<std::string>,
                           std::optional<std::string>) override
    {
        asked.push_back(std::to_string(control) + ":" + address);
        LISTURL = stored;
        return returned;
    }
};

TEST(HyperlinkerActivation, ListTargetFromDerivedGetListUrl)
{
    struct Case {
        const char* returned;
        const char* stored;
        const char* opened;
    };
    // The opened address is `LISTURL`, unless the returned text reads as a nonzero number; then
    // the returned text is opened. For example, "17" opens "17", while "0", " 0.0 " and a web
    // address all fall back to the stored value.
    const Case cases[] = {
        // A text that does not read as a number counts as 0.
        {"http://row.example/", "http://stored.example/", "http://stored.example/"},
        {"", "http://stored.example/", "http://stored.example/"},
        {"0", "http://stored.example/", "http://stored.example/"},
        {" 0.0 ", "http://stored.example/", "http://stored.example/"},
        {"17", "http://stored.example/", "17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returned);
        LinkWindow<RowAddresses> w;
        w.links.Setup();
        w.links.AddLink(kList, "4");
        w.links.returned = c.returned;
        w.links.stored = c.stored;
        w.window->SetListColumn(kList, 4);
        w.Send(event::Accepted, kList);
        // `GetListUrl` is asked exactly once, with the list control and its current column 4 as
        // the address.
        EXPECT_EQ(w.links.asked, Strings{"5:4"});
        EXPECT_EQ(w.openings.opened, Strings{c.opened});
    }
}

TEST(HyperlinkerActivation, SizedEventPlacesTheRegionsAgain)
{
    LinkWindow<> w;
    w.links.Setup();
    w.links.AddLink(kPicture, "x");
    // Placing the regions now means the picture's region is set before the picture is moved below.
    w.links.ResetRegions();
    w.window->SetRect(kPicture, {7, 8, 9, 10});
    // Field 0 is the window itself. Its size event reaches no link, so the region keeps its old
    // place.
    w.Send(event::Sized, 0);  // the window's own: reaches no link
    EXPECT_NE(w.window->Control(2806).rect, (Rect{7, 8, 9, 10}));
    // 2806 is the picture's region. Its own size event copies the picture's new rectangle onto it.
    w.Send(event::Sized, 2806);
    EXPECT_EQ(w.window->Control(2806).rect, (Rect{7, 8, 9, 10}));
}

// --- mail addresses ------------------------------------------------------------------

TEST(HyperlinkerMail, AnyTargetWithAtGoesToTheMailProgram)
{
    // Any target containing "@" goes to the mail program, even a web address with a user part, a
    // lone "@", or a target with a blank in it.
    for (const char* target : {"someone@example.org", "http://user@example.org/", "@", "a b@c"}) {
        SCOPED_TRACE(target);
        LinkWindow<> w;
        w.links.Setup();
        // `Setup` fills `HYPEREMAIL` from the desktop registration. Here it is overwritten
        // directly, and the window records the command unchanged, paired with the target.
        w.links.HYPEREMAIL = "mailer --compose %u";
        w.links.AddLink(kMenuItem, target);
        w.Send(event::Accepted, kMenuItem);
        EXPECT_TRUE(w.openings.opened.empty());
        ASSERT_EQ(w.openings.mailed.size(), 1u);
        EXPECT_EQ(w.openings.mailed[0].first, "mailer --compose %u");
        EXPECT_EQ(w.openings.mailed[0].second, target);
        EXPECT_TRUE(w.display.Messages().empty());
    }
}

// The real mail path: the registered command read at Setup from a freedesktop tree,
// started with a fake mail program that records its arguments.
class HyperlinkerMailProgram : public ::testing::Test {
protected:
    ~HyperlinkerMailProgram() override
    {
        // A started mail program that outlives the test would leave a child process running into
        // the next test.
        EXPECT_TRUE(ChildProcess::WaitForAll(20s)) << "a started program is still running";
    }

    // Registers `exec` as the mail handler's Exec line (none when empty).
    void RegisterMailer(const std::string& exec)
    {
        // An empty Exec line registers nothing. Callers run `Unregister` first, so this leaves no
        // mail program at all.
        if (exec.empty())
            return;
        // The mimeapps list maps the mailto scheme to mailer.desktop and text/html to web.desktop.
        // Those two desktop files supply the mail and browser commands.
        ostest::WriteFile(w.xdg / "config/mimeapps.list",
                          "[Default Applications]\nx-scheme-handler/mailto=mailer.desktop\n"
                          "text/html=web.desktop\n");
        ostest::WriteFile(w.xdg / "data/applications/mailer.desktop",
                          "[Desktop Entry]\nType=Application\nExec=" + exec + "\nMimeType=x-scheme-handler/mailto;\n");
        ostest::WriteFile(w.xdg / "data/applications/web.desktop",
                          "[Desktop Entry]\nType=Application\nExec=web %u\nMimeType=text/html;\n");
    }

    // No list and no application: nothing registered for any type.
    void Unregister()
    {
        std::filesystem::remove(w.xdg / "config/mimeapps.list");
        std::filesystem::remove_all(w.xdg / "data/applications");
    }

    std::optional<Strings> Recorded()
    {
        // The mail program is started asynchronously, so the record is read only once every child
        // has ended.
        EXPECT_TRUE(ChildProcess::WaitForAll(20s));
        const auto bytes = ostest::ReadFile(record);
        // No record means the mail program was never started.
        if (!bytes)
            return std::nullopt;
        return ostest::SplitRecord(*bytes);
    }

    LinkWindow<> w;
    ostest::TempDir dir;
    const std::string mailer = dir / "mailer";
    const std::string record = dir / "record";
    ostest::ScopedCwd cwd{dir.Path()};
};

TEST_F(HyperlinkerMailProgram, CommandForms)
{
    // The fake mail program writes to a temporary file and then renames it. The record therefore
    // appears only once it is complete.
    ostest::WriteScript(mailer, "printf '%s\\0' \"$@\" > '" + record + ".tmp'\nmv '" + record + ".tmp' '" + record +
                                    "'\n");
    struct Case {
        const char* name;
        std::string exec;
        std::string address;
        std::optional<Strings> args;  // what the mail program gets; nullopt: not started
    };
    // The address carries a command separator, command substitution in both forms, a pipe and
    // unbalanced quotes. Each of these would start a command if a shell read it.
    const std::string hostile = "x@y.example; touch pwned1 $(touch pwned2) `touch pwned3` | touch pwned4 \"'";
    // `%u` is replaced by "mailto:" plus the address, kept as one argument wherever it sits.
    // Without `%u`, the bare address is added as the last argument.
    const Case cases[] = {
        {"placeholder at the end", mailer + " --compose %u", "someone@example.org",
         Strings{"--compose", "mailto:someone@example.org"}},
        {"placeholder inside", mailer + " %u --new", "someone@example.org",
         Strings{"mailto:someone@example.org", "--new"}},
        {"no placeholder: the bare address last", mailer + " --compose", "someone@example.org",
         Strings{"--compose", "someone@example.org"}},
        {"no mail program registered", "", "someone@example.org", std::nullopt},
        {"hostile address is one argument", mailer + " %u", hostile, Strings{"mailto:" + hostile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(record);
        // Each case clears the earlier registration before writing its own, so an empty Exec line
        // really leaves nothing registered.
        Unregister();
        RegisterMailer(c.exec);
        // `DefaultLinkOpeners` replaces the window's recording openers with the real ones, so a
        // real process is started.
        w.links.SetOpeners(menu::DefaultLinkOpeners());
        w.links.Setup();
        // `HYPEREMAIL` holds the registered Exec line exactly as written.
        EXPECT_EQ(w.links.HYPEREMAIL.Value(), c.exec);
        w.links.AddLink(kMenuItem, c.address);
        w.Send(event::Accepted, kMenuItem);
        EXPECT_EQ(Recorded(), c.args);
        EXPECT_TRUE(w.display.Messages().empty());
    }
    // None of these files exist, so nothing in the hostile address ran as a command.
    for (const char* name : {"pwned1", "pwned2", "pwned3", "pwned4"})
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
}

TEST_F(HyperlinkerMailProgram, SetupReadsTheOpenCommands)
{
    RegisterMailer("mailer %u");
    w.links.Setup();
    EXPECT_EQ(w.links.HYPERBROWSER.Value(), "web %u");
    EXPECT_EQ(w.links.HYPEREMAIL.Value(), "mailer %u");

    // A value that does not fit the 200-byte read is not taken.
    RegisterMailer("mailer " + std::string(193, 'x'));  // 200 characters, 201 bytes with the terminator
    w.links.Setup();
    EXPECT_EQ(w.links.HYPEREMAIL.Value(), "");
    RegisterMailer("mailer " + std::string(192, 'x'));
    w.links.Setup();
    EXPECT_EQ(w.links.HYPEREMAIL.Value().size(), 199u);

    // Nothing registered: both empty.
    Unregister();
    w.links.Setup();
    EXPECT_EQ(w.links.HYPERBROWSER.Value(), "");
    EXPECT_EQ(w.links.HYPEREMAIL.Value(), "");
}

// Reading the open commands gathers the desktop's lists: that happens once for both
// commands, and only when one of them is first needed, never for web links.
TEST_F(HyperlinkerMailProgram, OpenCommandsAreReadOnceWhenFirstNeeded)
{
    RegisterMailer("mailer %u");
    // `Gatherings` counts how many times the desktop's lists have been gathered. Only the
    // difference from this starting value is checked.
    const long before = MimeApplications::Gatherings();
    const auto gathered = [before] { return MimeApplications::Gatherings() - before; };

    w.links.Setup();
    w.links.AddLink(kMenuItem, "http://web.example/");
    w.Send(event::Accepted, kMenuItem);
    EXPECT_EQ(w.openings.opened, Strings{"http://web.example/"});
    EXPECT_EQ(gathered(), 0) << "set-up and a web link read no open command";

    // Reading either field is what triggers the gathering, and one gathering serves both commands.
    EXPECT_EQ(w.links.HYPEREMAIL.Value(), "mailer %u");
    EXPECT_EQ(w.links.HYPERBROWSER.Value(), "web %u");
    EXPECT_EQ(gathered(), 1) << "the three reads share one gathering";

    w.links.AddLink(kButton, "someone@example.org");
    w.Send(event::Accepted, kButton);
    w.Send(event::Accepted, kButton);
    ASSERT_EQ(w.openings.mailed.size(), 2u);
    EXPECT_EQ(w.openings.mailed[1].first, "mailer %u");
    EXPECT_EQ(gathered(), 1) << "what was read serves every later mail link";

    // A new set-up reads again, once, when a mail link first needs it.
    RegisterMailer("newmailer %u");
    // A new `Setup` throws away what was read, but it does not gather by itself. The count stays
    // at 1 until the next mail link.
    w.links.Setup();
    EXPECT_EQ(gathered(), 1);
    w.links.AddLink(kButton, "someone@example.org");
    w.Send(event::Accepted, kButton);
    ASSERT_EQ(w.openings.mailed.size(), 3u);
    EXPECT_EQ(w.openings.mailed[2].first, "newmailer %u");
    EXPECT_EQ(gathered(), 2);
}

// --- web addresses and the opener's results -------------------------------------------

TEST(HyperlinkerShell, FailedOpeningsAreReportedWithTheirText)
{
    // `result` is the code the fake opener reports. `text` is the start of the message the user
    // should see, to which the address is then added.
    struct Case {
        std::uint32_t result;
        const char* text;  // nullptr: nothing shown
    };
    // Only the codes listed with a text produce a message. Every other code, whether above 32,
    // below it or all bits set, shows nothing.
    const Case cases[] = {
        {32, "The specified dynamic-link library was not found. File:|"},
        {31, "There is no application associated with the given file name extension. File:|"},
        {30, "The DDE transaction could not be completed because other DDE transactions were being processed. "
             "File:|"},
        {29, "The DDE transaction failed. File:|"},
        {28, "The DDE transaction could not be completed because the request timed out. File:|"},
        {27, "The file name association is incomplete or invalid. File:|"},
        {26, "A sharing violation occurred. File:|"},
        {8, "There was not enough memory to complete the operation. File:|"},
        {5, "The operating system denied access to the specified file. File:|"},
        {3, "The specified path was not found. File:|"},
        {2, "The specified file was not found. File:|"},
        {0, "The Operating system is out of memory/resources. File:|"},
        {11, nullptr}, {42, nullptr}, {33, nullptr}, {1, nullptr}, {4, nullptr}, {25, nullptr},
        {0xFFFFFFFFu, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        LinkWindow<> w;
        w.links.Setup();
        w.links.AddLink(kMenuItem, "http://www.example.org/price.htm");
        // This is set after `Setup` and before the event, so this opening reports the case's code.
        w.openings.result = c.result;
        w.Send(event::Accepted, kMenuItem);
        EXPECT_EQ(w.openings.opened, Strings{"http://www.example.org/price.htm"});
        const auto messages = w.display.Messages();
        if (!c.text) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Shell Execute Error");
        EXPECT_EQ(messages[0].text, std::string(c.text) + "http://www.example.org/price.htm");
        EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
        EXPECT_TRUE(messages[0].buttons.empty());  // one OK button
        // The address stays in `URLTORUN` even when opening it failed.
        EXPECT_EQ(w.links.URLTORUN.Value(), "http://www.example.org/price.htm");
    }
}

TEST(HyperlinkerShell, LongAddressIsCutToTheFieldSizes)
{
    // The prefix is 23 characters long, so the whole address is exactly 5000.
    const std::string address = "http://www.example.org/" + std::string(5000 - 23, 'a');
    ASSERT_EQ(address.size(), 5000u);
    LinkWindow<> w;
    w.links.Setup();
    w.links.AddLink(kMenuItem, address);
    // The stored target and `URLTORUN` keep 4096 characters. The opener and the error message get
    // only 4095, and mail targets are cut the same way.
    EXPECT_EQ(w.Item(kMenuItem).URL.Value(), address.substr(0, 4096));
    w.openings.result = 2;
    w.Send(event::Accepted, kMenuItem);
    EXPECT_EQ(w.links.URLTORUN.Value(), address.substr(0, 4096));
    ASSERT_EQ(w.openings.opened.size(), 1u);
    EXPECT_EQ(w.openings.opened[0], address.substr(0, 4095));
    ASSERT_EQ(w.display.Messages().size(), 1u);
    EXPECT_EQ(w.display.Messages()[0].text, "The specified file was not found. File:|" + address.substr(0, 4095));

    // The same length through the mail program.
    const std::string mail = "someone@example.org?body=" + std::string(4975, 'm');
    w.links.AddLink(kButton, mail);
    w.Send(event::Accepted, kButton);
    ASSERT_EQ(w.openings.mailed.size(), 1u);
    EXPECT_EQ(w.openings.mailed[0].second, mail.substr(0, 4095));
}

// The real opener path with a fake opener program: the address is its one argument.
TEST(HyperlinkerShell, WebAddressGoesToTheOpenerAsOneArgument)
{
    ostest::TempDir dir;
    ostest::ScopedCwd cwd{dir.Path()};
    const std::string record = dir / "record";
    // The fake opener exits 3, which is reported with the no-association text below.
    ostest::WriteScript(dir / "opener", "printf '%s\\0' \"$@\" > '" + record + "'\nexit 3\n");
    SetOpenerForTest(dir / "opener");
    // The address has a blank and a command substitution in it. It must reach the opener as a
    // single argument, and nothing in it may run.
    const std::string address = "http://www.example.org/a b;$(touch pwned)";
    {
        LinkWindow<> w;
        w.links.SetOpeners(menu::DefaultLinkOpeners());
        w.links.Setup();
        w.links.AddLink(kButton, address);
        w.Send(event::Accepted, kButton);
        ASSERT_EQ(w.display.Messages().size(), 1u);
        EXPECT_EQ(w.display.Messages()[0].text,
                  "There is no application associated with the given file name extension. File:|" + address);
    }
    SetOpenerForTest("");
    EXPECT_TRUE(ChildProcess::WaitForAll(20s));
    const auto bytes = ostest::ReadFile(record);
    ASSERT_TRUE(bytes);
    // The whole address arrived as one argument, blanks and all.
    EXPECT_EQ(ostest::SplitRecord(*bytes), Strings{address});
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

// --- list addresses and targets --------------------------------------------------------

TEST(HyperlinkerListUrl, BuildsMailboxes)
{
    using Opt = std::optional<std::string>;
    // An address with "@" becomes a quoted "name <address>". The name is the first and second
    // names with trailing blanks cut, joined by a blank; a blank or empty part is dropped. When
    // the first name is omitted, the address itself is the name, whatever the second name is. Both
    // names blank gives an empty name. For example, "Ann  " and "Lee  " give "Ann Lee". Addresses
    // without "@" come back unchanged.
    struct Case {
        const char* address;
        Opt first, second;
        const char* result;
    };
    const Case cases[] = {
        {"http://www.example.org/", "Ann", "Lee", "http://www.example.org/"},
        {"12", std::nullopt, std::nullopt, "12"},
        {"ann@example.org", std::nullopt, std::nullopt, "\"ann@example.org <ann@example.org>\""},
        {"ann@example.org  ", std::nullopt, "Lee", "\"ann@example.org <ann@example.org>\""},
        {"ann@example.org", "Ann", std::nullopt, "\"Ann <ann@example.org>\""},
        {"ann@example.org", "Ann  ", "Lee  ", "\"Ann Lee <ann@example.org>\""},
        {"ann@example.org", "Ann", "   ", "\"Ann <ann@example.org>\""},
        {"ann@example.org", "", "Lee", "\"Lee <ann@example.org>\""},
        {"ann@example.org", "  ", "", "\" <ann@example.org>\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        LinkWindow<> w;
        w.links.Setup();
        w.links.AddLink(kList, "2");
        EXPECT_EQ(w.links.GetListUrl(kList, c.address, c.first, c.second), c.result);
        // `GetListUrl` also leaves its result in `LISTURL`.
        EXPECT_EQ(w.links.LISTURL.Value(), c.result);
    }
}

TEST(HyperlinkerListUrl, ControlWithoutLinkGivesBlank)
{
    LinkWindow<> w;
    w.links.Setup();
    w.links.LISTURL = "http://earlier.example/";
    // A control without a list link gives an empty result, and `LISTURL` is blanked rather than
    // keeping the earlier value.
    EXPECT_EQ(w.links.GetListUrl(kList, "ann@example.org"), "");
    EXPECT_TRUE(w.links.LISTURL.IsBlank());
}

TEST(HyperlinkerSetUrl, ReplacesOrBlanksATarget)
{
    LinkWindow<> w;
    w.links.Setup();
    w.links.AddLink(kButton, "http://old.example/");
    w.links.AddLink(kList, "2");
    // `SetUrl` replaces a link's target. Called with no target it blanks the target, so the button
    // falls back to opening its caption.
    w.links.SetUrl(kButton, "http://new.example/");
    w.Send(event::Accepted, kButton);
    w.links.SetUrl(kButton);  // omitted: the caption is opened
    w.Send(event::Accepted, kButton);
    EXPECT_EQ(w.openings.opened, (Strings{"http://new.example/", "http://caption.example/"}));

    // A list link's target stays blank, because a list opens by its column number.
    w.links.SetUrl(kList, "http://list.example/");
    EXPECT_TRUE(w.Item(kList).URL.IsBlank());
    w.links.SetUrl(kMenuItem, "http://none.example/");  // no link: nothing
    // `SetUrl` on a control without a link adds no link.
    EXPECT_EQ(w.links.ITEMQ->size(), 2u);
}

}  // namespace
