#pragma once
// What to say when Qt can start no display platform. Qt has no start that fails
// softly: a program that finds no display, or no platform plugin that works with the
// display it finds, is aborted with a core dump and a hint to reinstall it. A child's
// book started from a terminal, from a session whose display has gone, or on a
// desktop that lacks Qt's plugin for it, should instead say in one line what is
// missing and end with exit code 1.
//
// Nothing is asked before Qt starts: Qt is let to choose its platform and to connect
// as it always does, and only when it has found none that starts is the reason looked
// for. A check of our own before Qt would cost a connection at every start, and an X
// server whose only client leaves resets, so a connection that comes and goes before
// Qt's would make Qt find a fresh server gone for a moment.

#include <string>
#include <vector>

namespace platform {

// Why no display platform started, as one sentence that starts with "no display"
// (for standard error, after the program's name). `args` is the command line as the
// program was given it. The platforms Qt tried are the ones chosen on purpose
// (QT_QPA_PLATFORM, or "-platform" on the command line: a list separated by ";", each
// name perhaps with ":options"), else Wayland and X. Each is accounted for:
//   - X (the "xcb" platform): $DISPLAY, or "-display" on the command line, is not set,
//     cannot be opened, or opens but Qt's platform for it did not start;
//   - Wayland: $WAYLAND_SOCKET (a connection handed over) or the compositor's socket
//     $WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR, or a path) is not set, cannot be
//     reached, or answers but Qt's platform for it (its own Debian package) is
//     missing or did not start. Unless Wayland was chosen on purpose, an unset
//     WAYLAND_DISPLAY means no Wayland display;
//   - any other platform chosen did not start.
std::string WhyNoDisplay(const std::vector<std::string>& args);

// Watches Qt start its display platform: constructed just before the QApplication
// and destroyed just after it. Meanwhile whatever is written to standard error (Qt's
// messages, and what the libraries under Qt write there themselves) is held back. When
// Qt gives up for want of a platform, that is dropped, WhyNoDisplay's answer goes on
// one line of standard error after the program's name, and the process ends at once
// with exit code 1 (the half-made application is not torn down). When Qt has started,
// what was held goes to standard error as it was written.
class PlatformStartWatch {
public:
    PlatformStartWatch(int argc, char** argv);
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
};

}  // namespace platform
