#pragma once
// Whether the program has a display to show its windows on, asked before Qt starts.
// Qt has no start that fails softly: a program that finds no display is aborted, with
// a core dump and a hint to reinstall it. A child's book started from a terminal, or
// from a session whose display has gone, should instead say in one line what is
// missing and end with exit code 1.
//
// The platforms Qt may use are the ones chosen on purpose (QT_QPA_PLATFORM, or
// "-platform" on the command line: a list separated by ";", each name perhaps with
// ":options"), else X and Wayland. A chosen platform that needs no display server
// ("offscreen" for the tests, "vnc", ...) is left to Qt: nothing is checked. Else at
// least one display server must answer:
//   - X (the "xcb" platform): $DISPLAY, or "-display" on the command line, is
//     connected to and let go again;
//   - Wayland: $WAYLAND_SOCKET (a connection handed over) counts as there; else the
//     compositor's socket $WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR, or a path)
//     must accept a connection. Unless Wayland was chosen on purpose, an unset
//     WAYLAND_DISPLAY means no Wayland display.

#include <optional>
#include <string>

namespace platform {

// What is missing, as one sentence that starts with "no display" (for standard error,
// after the program's name); nullopt when a display answers or Qt's choice is left
// to Qt.
std::optional<std::string> WhyNoDisplay(int argc, char** argv);

// When WhyNoDisplay has an answer, writes it on one line of standard error, after the
// program's name, and returns true.
bool SaidNoDisplay(int argc, char** argv);

}  // namespace platform
