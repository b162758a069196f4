// The real programs on real display servers, as a family's desktop starts them: on a
// Wayland-only session (a headless weston) every program shows its first window
// natively and ends 0, a book opens its page and its print preview, and a Wayland
// session that lacks Qt's Wayland plugin gets one line and exit code 1; on X (Xvfb),
// a program that is a fresh server's first client starts every time, the windows name
// their desktop entry, and a server that refuses the program gets one line and exit
// code 1. Each test skips, saying so, when its display server is not installed
// (scripts/install-deps installs both).

#include "support/DisplayServers.h"
#include "support/OsFixtures.h"
#include "support/Subprocess.h"

#include <gtest/gtest.h>

#include <QLibraryInfo>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::FindProgram;
using testsupport::Subprocess;
using testsupport::Xvfb;

constexpr auto kWithin = 30s;
const std::vector<std::string> kPrograms = {"ardwenbk", "bellmoorbk", "cindralbk", "dovecrestbk", "vorlane"};

// Waits for the end and expects exit code `code`.
void ExpectExit(Subprocess& process, int code)
{
    const std::optional<int> status = process.WaitForExit(kWithin);
    ASSERT_TRUE(status) << "still running\n" << process.Errors();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == code)
        << testsupport::DescribeStatus(*status) << "\n" << process.Errors();
}

// A program of the collection, or a driver beside this test, started in a folder of
// its own with a settings folder of its own, on the display that `display` names, and
// on no other: the test's offscreen platform and every display variable are left out.
class Started {
public:
    Started(const std::string& program, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& display)
    {
        Subprocess::Options options;
        const bool driver = program.rfind("driven_", 0) == 0;
        options.argv = {program.front() == '/' ? program
                        : driver           ? testsupport::ProgramFolder() + "/" + program
                                           : std::string(QUILLERY_PROGRAM_DIR) + "/" + program};
        options.argv.insert(options.argv.end(), args.begin(), args.end());
        options.unset = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                         "XDG_SESSION_TYPE", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH"};
        options.environment = {{"XDG_CONFIG_HOME", config_.Path()}, {"SDL_AUDIODRIVER", "dummy"}};
        for (const auto& [name, value] : display)
            options.environment[name] = value;
        options.folder = folder_.Path();
        options.outputFolder = output_.Path();
        process_ = std::make_unique<Subprocess>(options);
        EXPECT_TRUE(process_->Started()) << options.argv[0];
    }

    Subprocess& operator*() { return *process_; }
    Subprocess* operator->() { return process_.get(); }

private:
    ostest::TempDir config_;
    ostest::TempDir folder_;
    ostest::TempDir output_;
    std::unique_ptr<Subprocess> process_;
};

// ---------------------------------------------------------------- Wayland

// A headless weston with its socket in a runtime folder of its own (mode 0700, as a
// session's is), ready once its socket accepts a connection.
class Weston {
public:
    static constexpr const char* kSocket = "wayland-quillery";

    Weston()
    {
        const std::string weston = FindProgram("weston");
        if (weston.empty())
            return;
        Subprocess::Options options;
        options.argv = {weston, "--backend=headless-backend.so", std::string("--socket=") + kSocket, "--no-config",
                        "--idle-time=0"};
        options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"};
        options.environment = {{"XDG_RUNTIME_DIR", runtime_.Path()}};
        options.outputFolder = output_.Path();
        server_ = std::make_unique<Subprocess>(options);
        ready_ = server_->WaitUntil([this] { return Answers(); }, kWithin);
    }
    ~Weston()
    {
        if (server_)
            testsupport::EndServer(*server_);
    }

    bool Installed() const { return server_ != nullptr; }
    bool Ready() const { return ready_; }
    std::string Errors() const { return server_ ? server_->Errors() : ""; }

    // A Wayland-only session on this compositor.
    std::map<std::string, std::string> Session() const
    {
        return {{"WAYLAND_DISPLAY", kSocket}, {"XDG_RUNTIME_DIR", runtime_.Path()}};
    }

private:
    bool Answers() const
    {
        const std::string path = runtime_ / kSocket;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    ostest::TempDir runtime_;
    ostest::TempDir output_;
    std::unique_ptr<Subprocess> server_;
    bool ready_ = false;
};

class Wayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_ON_A_REAL_DISPLAY_UNDER_SANITIZERS();
        if (!weston_.Installed())
            GTEST_SKIP() << "weston is not installed (scripts/install-deps installs it)";
        ASSERT_TRUE(weston_.Ready()) << "weston did not start\n" << weston_.Errors();
    }

    Weston weston_;
};

// Every program shows its first window natively on Wayland, names its desktop entry
// as its app id, and ends 0.
TEST_F(Wayland, EveryProgramShowsItsFirstWindowAndEnds)
{
    for (const std::string& program : kPrograms) {
        SCOPED_TRACE(program);
        auto session = weston_.Session();
        session["QUILLERY_EXIT_WHEN_SHOWN"] = "1";
        session["WAYLAND_DEBUG"] = "client";  // the requests it sends, on standard error
        Started run(program, {}, session);
        EXPECT_TRUE(run->WaitForLine("shown", kWithin)) << run->Errors();
        ExpectExit(*run, 0);
        EXPECT_NE(run->Errors().find("set_app_id(\"" + program + "\")"), std::string::npos)
            << "no Wayland window with the app id " << program;
    }
}

// A book's secondary windows open on Wayland too: a page, then the print preview over
// it; the book ends 0 when the session asks it to.
TEST_F(Wayland, BookOpensItsPageAndPrintPreview)
{
    Started book("driven_book", {"try-page1", "print"}, weston_.Session());
    ASSERT_TRUE(book->WaitForLine("ready", kWithin)) << book->Errors();
    ASSERT_TRUE(book->Signal(SIGTERM));
    ExpectExit(*book, 0);
}

// A Wayland session on a system without Qt's Wayland plugin (qt6-wayland): the
// program, given a plugin folder that holds only the X plugin, says so in one line and
// ends with exit code 1, where Qt alone would abort.
TEST_F(Wayland, NoWaylandPluginIsOneLineAndExitCodeOne)
{
    ostest::TempDir system;
    const std::string qtPlatforms = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms";
    std::filesystem::create_directories(system / "plugins/platforms");
    std::filesystem::create_symlink(qtPlatforms + "/libqxcb.so", system / "plugins/platforms/libqxcb.so");
    // Qt reads its plugin folder from a qt.conf beside the program.
    ostest::WriteFile(system / "qt.conf", "[Paths]\nPlugins=" + system / "plugins" + "\n");
    for (const std::string& program : {std::string("ardwenbk"), std::string("vorlane")}) {
        SCOPED_TRACE(program);
        const std::string built = std::string(QUILLERY_PROGRAM_DIR) + "/" + program;
        std::error_code otherDisk;
        std::filesystem::create_hard_link(built, system / program, otherDisk);
        if (otherDisk)
            std::filesystem::copy_file(built, system / program);
        Started run(system / program, {}, weston_.Session());
        ExpectExit(*run, 1);
        EXPECT_EQ(run->Errors(), program + ": no display: the Wayland display \"" + Weston::kSocket +
                                     "\" answers, but Qt's Wayland platform plugin did not start (is qt6-wayland "
                                     "installed?)\n");
    }
}

// ---------------------------------------------------------------- X

// An X server resets when its last client leaves, so a program that let go of a
// connection before Qt made its own would find a fresh server gone for a moment. The
// program is every time the first and only client of a new server; the five take turns.
TEST(FreshXServer, SixtyStartsAsTheFirstClientAllEndZero)
{
    SKIP_ON_A_REAL_DISPLAY_UNDER_SANITIZERS();
    // Six servers, and a program on each, at a time.
    constexpr int kStarts = 60;
    constexpr int kAtOnce = 6;
    int shown = 0;
    for (int first = 0; first < kStarts; first += kAtOnce) {
        std::vector<std::unique_ptr<Xvfb>> servers;
        for (int i = 0; i < kAtOnce; ++i)
            servers.push_back(std::make_unique<Xvfb>());
        std::vector<std::unique_ptr<Started>> runs;
        for (int i = 0; i < kAtOnce; ++i) {
            Xvfb& server = *servers[static_cast<std::size_t>(i)];
            SKIP_WITHOUT_XVFB(server);
            const std::string& program = kPrograms[static_cast<std::size_t>(first + i) % kPrograms.size()];
            runs.push_back(std::make_unique<Started>(
                program, std::vector<std::string>{},
                std::map<std::string, std::string>{{"DISPLAY", server.Display()}, {"QUILLERY_EXIT_WHEN_SHOWN", "1"}}));
        }
        for (int i = 0; i < kAtOnce; ++i) {
            Started& run = *runs[static_cast<std::size_t>(i)];
            SCOPED_TRACE(kPrograms[static_cast<std::size_t>(first + i) % kPrograms.size()] + ", start " +
                         std::to_string(first + i + 1));
            const std::optional<int> status = run->WaitForExit(kWithin);
            ASSERT_TRUE(status) << "still running\n" << run->Errors();
            if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0 && run->Output() == "shown\n")
                ++shown;
            else
                ADD_FAILURE() << testsupport::DescribeStatus(*status) << ", said \"" << run->Output() << "\"\n"
                              << run->Errors();
        }
    }
    EXPECT_EQ(shown, kStarts);
}

// A window property as text ("" when the window has none).
std::string Property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string value;
    if (reply) {
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return value;
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

struct TopWindow {
    std::string wmClass;      // instance and class, each ended by a NUL
    std::string desktopFile;  // _KDE_NET_WM_DESKTOP_FILE
};

// The windows on the screen (mapped children of the root) that have a WM_CLASS.
std::vector<TopWindow> MappedWindows(xcb_connection_t* x)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t desktopFile = Atom(x, "_KDE_NET_WM_DESKTOP_FILE");
    std::vector<TopWindow> windows;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr);
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        TopWindow w{Property(x, children[i], XCB_ATOM_WM_CLASS), Property(x, children[i], desktopFile)};
        if (mapped && !w.wmClass.empty())
            windows.push_back(w);
    }
    std::free(tree);
    return windows;
}

// Each program's windows name its desktop entry, and their class is the entry's
// StartupWMClass (the program's name; desktop_entries_test.sh checks the entries), so
// a dock shows the entry's name and icon for them.
TEST(FreshXServer, WindowsNameTheirDesktopEntry)
{
    SKIP_ON_A_REAL_DISPLAY_UNDER_SANITIZERS();
    Xvfb server;
    SKIP_WITHOUT_XVFB(server);
    xcb_connection_t* x = xcb_connect(server.Display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(x), 0);
    for (const std::string& program : kPrograms) {
        SCOPED_TRACE(program);
        Started run(program, {}, {{"DISPLAY", server.Display()}});
        std::vector<TopWindow> windows;
        ASSERT_TRUE(run->WaitUntil([&] { return !(windows = MappedWindows(x)).empty(); }, kWithin))
            << "no window shown\n" << run->Errors();
        for (const TopWindow& w : windows) {
            EXPECT_EQ(w.wmClass, program + '\0' + program + '\0');
            EXPECT_EQ(w.desktopFile, program);
        }
        ASSERT_TRUE(run->Signal(SIGTERM));
        ExpectExit(*run, 0);
        // The next program's windows only: these have gone.
        const auto deadline = std::chrono::steady_clock::now() + kWithin;
        while (!MappedWindows(x).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
    }
    xcb_disconnect(x);
}

// An Xauthority file holding one cookie, which the server takes whatever display
// number the entry names: a local entry (family 256) for display 0.
std::string CookieFile()
{
    std::string bytes;
    const auto counted = [&bytes](const std::string& field) {
        bytes += static_cast<char>(field.size() >> 8);
        bytes += static_cast<char>(field.size() & 0xff);
        bytes += field;
    };
    bytes += std::string("\x01\x00", 2);
    counted("localhost");
    counted("0");
    counted("MIT-MAGIC-COOKIE-1");
    counted("0123456789abcdef");
    return bytes;
}

// An X server that lets in only the holders of its cookie, and a program started
// without it: the program says in one line that the display cannot be opened, and
// ends with exit code 1.
TEST(FreshXServer, RefusedIsOneLineAndExitCodeOne)
{
    SKIP_ON_A_REAL_DISPLAY_UNDER_SANITIZERS();
    ostest::TempDir auth;
    ostest::WriteFile(auth / "server", CookieFile());
    ostest::WriteFile(auth / "none", "");
    Xvfb server({"-auth", auth / "server"});
    SKIP_WITHOUT_XVFB(server);
    for (const std::string& program : {std::string("ardwenbk"), std::string("vorlane")}) {
        SCOPED_TRACE(program);
        Started run(program, {}, {{"DISPLAY", server.Display()}, {"XAUTHORITY", auth / "none"}});
        ExpectExit(*run, 1);
        EXPECT_EQ(run->Errors(),
                  program + ": no display: the X display \"" + server.Display() + "\" cannot be opened\n");
    }
}

}  // namespace
