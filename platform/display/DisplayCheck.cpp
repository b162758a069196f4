#include "platform/display/DisplayCheck.h"

#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value after `option` on the command line, as Qt reads it ("-platform xcb" or
// "--platform xcb"); "" when it is not there.
std::string argument(const std::vector<std::string>& args, const char* option)
{
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        const char* arg = args[i].c_str();
        if (std::strncmp(arg, "--", 2) == 0)
            ++arg;
        if (std::strcmp(arg, option) == 0)
            return args[i + 1];
    }
    return "";
}

enum class Kind { X, Wayland, Other };

struct Platform {
    Kind kind;
    std::string name;
};

// The platforms chosen on purpose, in Qt's spelling and order, each kind of display
// once; empty when none was chosen.
std::vector<Platform> chosenPlatforms(const std::vector<std::string>& args)
{
    std::string list = argument(args, "-platform");
    if (list.empty())
        list = environment("QT_QPA_PLATFORM");
    std::vector<Platform> platforms;
    std::string::size_type start = 0;
    while (start < list.size()) {
        auto end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string entry = list.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));
        const Kind kind = name == "xcb" ? Kind::X : name.rfind("wayland", 0) == 0 ? Kind::Wayland : Kind::Other;
        bool seen = false;
        for (const Platform& p : platforms)
            seen = seen || (kind != Kind::Other && p.kind == kind) || p.name == name;
        if (!name.empty() && !seen)
            platforms.push_back({kind, name});
        start = end + 1;
    }
    return platforms;
}

bool xAnswers(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);  // also frees a connection that failed
    return ok;
}

bool waylandAnswers(const std::string& display)
{
    std::string path = display;
    if (path.empty() || path.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        path = runtime + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The watch's state. It outlives every watch: a thread of Qt's may still be in the
// handler when the watch ends.
struct WatchState {
    std::mutex mutex;
    bool watching = false;
    std::vector<std::string> args;
    QtMessageHandler previous = nullptr;  // never null: Qt hands back its default one
    int standardError = -1;               // the real one, while the watch holds fd 2
    int held = -1;                        // what was written to fd 2 meanwhile
};

WatchState& watchState()
{
    static auto* state = new WatchState;
    return *state;
}

// Qt's own words when it gives up for want of a platform ("... no Qt platform plugin
// could be initialized"); any other message is Qt's to deal with.
bool noPlatformStarted(QtMsgType type, const QString& text)
{
    return type == QtFatalMsg && text.contains(QLatin1String("platform plugin"));
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    WatchState& state = watchState();
    std::unique_lock lock(state.mutex);
    if (state.watching && noPlatformStarted(type, text)) {
        const std::string line = std::string(program_invocation_short_name) + ": " + WhyNoDisplay(state.args) + "\n";
        [[maybe_unused]] const ssize_t written = ::write(state.standardError, line.data(), line.size());
        std::_Exit(1);
    }
    const QtMessageHandler previous = state.previous;
    lock.unlock();
    previous(type, context, text);
}

}  // namespace

std::string WhyNoDisplay(const std::vector<std::string>& args)
{
    std::vector<Platform> platforms = chosenPlatforms(args);
    const bool chosen = !platforms.empty();
    if (!chosen)
        platforms = {{Kind::X, "xcb"}, {Kind::Wayland, "wayland"}};

    std::string xDisplay = argument(args, "-display");
    if (xDisplay.empty())
        xDisplay = environment("DISPLAY");
    std::string waylandDisplay = environment("WAYLAND_DISPLAY");
    const bool waylandHandedOver = !environment("WAYLAND_SOCKET").empty();
    if (!chosen && xDisplay.empty() && waylandDisplay.empty() && !waylandHandedOver)
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it from a desktop session";
    // The compositor's own default name, as Wayland programs use it, when Wayland was
    // asked for by name.
    if (waylandDisplay.empty() && chosen)
        waylandDisplay = "wayland-0";

    std::string why;
    const auto add = [&why](const std::string& part) { why += (why.empty() ? "no display: " : ", and ") + part; };
    for (const Platform& platform : platforms) {
        switch (platform.kind) {
        case Kind::X:
            if (xDisplay.empty()) {
                if (chosen)
                    add("DISPLAY is not set");
            } else if (xAnswers(xDisplay)) {
                add("the X display \"" + xDisplay + "\" opens, but Qt's X platform plugin did not start");
            } else {
                add("the X display \"" + xDisplay + "\" cannot be opened");
            }
            break;
        case Kind::Wayland:
            if (waylandHandedOver)
                add("Qt's Wayland platform plugin did not start on the Wayland connection handed over"
                    " (is qt6-wayland installed?)");
            else if (!waylandDisplay.empty() && waylandAnswers(waylandDisplay))
                add("the Wayland display \"" + waylandDisplay +
                    "\" answers, but Qt's Wayland platform plugin did not start (is qt6-wayland installed?)");
            else if (!waylandDisplay.empty())
                add("the Wayland display \"" + waylandDisplay + "\" cannot be reached");
            break;
        case Kind::Other:
            add("Qt's platform \"" + platform.name + "\" did not start");
            break;
        }
    }
    return why.empty() ? "no display: Qt started no display platform" : why;
}

PlatformStartWatch::PlatformStartWatch(int argc, char** argv)
{
    WatchState& state = watchState();
    const std::lock_guard lock(state.mutex);
    state.args.assign(argv, argv + argc);
    // Qt's messages and what the libraries under it write straight to fd 2 (Xlib says
    // why a server refused it) are held in memory until Qt has started.
    state.held = ::memfd_create("qt-start", MFD_CLOEXEC);
    state.standardError = state.held >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (state.standardError >= 0) {
        ::dup2(state.held, STDERR_FILENO);
    } else {
        if (state.held >= 0)
            ::close(state.held);
        state.held = -1;
        state.standardError = STDERR_FILENO;
    }
    state.watching = true;
    state.previous = qInstallMessageHandler(watchMessage);
}

PlatformStartWatch::~PlatformStartWatch()
{
    WatchState& state = watchState();
    const std::lock_guard lock(state.mutex);
    state.watching = false;
    qInstallMessageHandler(state.previous);
    if (state.held < 0)
        return;
    ::dup2(state.standardError, STDERR_FILENO);
    ::close(state.standardError);
    state.standardError = -1;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(state.held, buffer, sizeof buffer, at);
        if (n <= 0)
            break;
        at += n;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(STDERR_FILENO, buffer + done, static_cast<std::size_t>(n - done));
            if (w <= 0)
                break;
            done += w;
        }
    }
    ::close(state.held);
    state.held = -1;
}

}  // namespace platform
