#include "platform/display/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value after `option` on the command line, as Qt reads it ("-platform xcb" or
// "--platform xcb"); "" when it is not there.
std::string argument(int argc, char** argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--", 2) == 0)
            ++arg;
        if (std::strcmp(arg, option) == 0)
            return argv[i + 1];
    }
    return "";
}

enum class Kind { X, Wayland, Other };

// The platforms Qt may try, in its own spelling; empty when none was chosen.
std::vector<Kind> chosenPlatforms(int argc, char** argv)
{
    std::string list = argument(argc, argv, "-platform");
    if (list.empty())
        list = environment("QT_QPA_PLATFORM");
    std::vector<Kind> kinds;
    std::string::size_type start = 0;
    while (start < list.size()) {
        auto end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string entry = list.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));
        if (!name.empty())
            kinds.push_back(name == "xcb"                 ? Kind::X
                            : name.rfind("wayland", 0) == 0 ? Kind::Wayland
                                                            : Kind::Other);
        start = end + 1;
    }
    return kinds;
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

}  // namespace

std::optional<std::string> WhyNoDisplay(int argc, char** argv)
{
    std::vector<Kind> kinds = chosenPlatforms(argc, argv);
    const bool chosen = !kinds.empty();
    if (!chosen)
        kinds = {Kind::X, Kind::Wayland};
    bool wantX = false;
    bool wantWayland = false;
    for (const Kind kind : kinds) {
        if (kind == Kind::Other)
            return std::nullopt;
        (kind == Kind::X ? wantX : wantWayland) = true;
    }

    std::string xDisplay = argument(argc, argv, "-display");
    if (xDisplay.empty())
        xDisplay = environment("DISPLAY");
    std::string waylandDisplay = environment("WAYLAND_DISPLAY");
    if (!chosen && xDisplay.empty() && waylandDisplay.empty())
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it from a desktop session";

    std::string why;
    const auto add = [&why](const std::string& part) { why += (why.empty() ? "no display: " : ", and ") + part; };
    if (wantX) {
        if (xDisplay.empty()) {
            if (chosen)
                add("DISPLAY is not set");
        } else if (xAnswers(xDisplay)) {
            return std::nullopt;
        } else {
            add("the X display \"" + xDisplay + "\" cannot be opened");
        }
    }
    if (wantWayland) {
        if (!environment("WAYLAND_SOCKET").empty())
            return std::nullopt;
        // The compositor's own default name, as Wayland programs use it, when Wayland
        // was asked for by name.
        if (waylandDisplay.empty() && chosen)
            waylandDisplay = "wayland-0";
        if (!waylandDisplay.empty()) {
            if (waylandAnswers(waylandDisplay))
                return std::nullopt;
            add("the Wayland display \"" + waylandDisplay + "\" cannot be reached");
        }
    }
    return why;
}

bool SaidNoDisplay(int argc, char** argv)
{
    const std::optional<std::string> why = WhyNoDisplay(argc, argv);
    if (why)
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why->c_str());
    return why.has_value();
}

}  // namespace platform
