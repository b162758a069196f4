#pragma once
// The shell piece: opening an address with the user's own programs, and starting
// programs by command line. Nothing here ever goes through a shell: every text
// reaches the started program as argument strings, so quotes, ";", "|", "$(...)"
// and the like in an address or a command line are plain characters.

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

// Results of OpenAddress, as the original shell reported them: above 32 means
// success, 32 and below name the failure.
constexpr std::uint32_t kShellOutOfMemoryOrResources = 0;
constexpr std::uint32_t kShellFileNotFound = 2;
constexpr std::uint32_t kShellPathNotFound = 3;
constexpr std::uint32_t kShellAccessDenied = 5;
constexpr std::uint32_t kShellOutOfMemory = 8;
constexpr std::uint32_t kShellBadFormat = 11;
constexpr std::uint32_t kShellSharingViolation = 26;
constexpr std::uint32_t kShellAssociationIncomplete = 27;
constexpr std::uint32_t kShellDdeTimeout = 28;
constexpr std::uint32_t kShellDdeFail = 29;
constexpr std::uint32_t kShellDdeBusy = 30;
constexpr std::uint32_t kShellNoAssociation = 31;
constexpr std::uint32_t kShellDllNotFound = 32;
constexpr std::uint32_t kShellSuccess = 42;  // any value above 32 means success

// Opens an address (a web address, a mail link, a file) with the user's default
// application: the opener program (xdg-open) is started with the address as its
// one argument, and its result is awaited for a bounded time (5 s): an opener that
// is still running then (some run the browser in the foreground) counts as success
// and goes on by itself.
//
// Results:
//   opener exit 0                                   -> kShellSuccess
//   opener exit 1 (address it cannot parse)         -> kShellFileNotFound
//   opener exit 2 (file named by the address missing) -> kShellFileNotFound
//   opener exit 3 (no program for this kind of address) -> kShellNoAssociation
//   opener exit 4 (the program it chose failed), any other exit, or killed
//                                                   -> kShellAssociationIncomplete
//   opener not installed                            -> kShellNoAssociation
//   opener may not be run                           -> kShellAccessDenied
//   opener not a program                            -> kShellBadFormat
//   no memory or processes left, address too long   -> kShellOutOfMemory
//   empty address, or one starting with "-" (the opener would take it for an
//   option), or holding a NUL byte                  -> kShellFileNotFound, nothing started
std::uint32_t OpenAddress(const std::string& address);

// RUN: starts a program by command line and does not wait for it. The line is
// split into program and arguments as the original platform split it (blanks
// separate, double quotes group; see SplitCommandLine). A program named without a
// folder is looked for next to the running program, then in the absolute folders of
// PATH, never in the current folder (the song folder, where a file copied from a
// stick may be executable); a name ending in ".exe" also finds the file without
// that ending.
// Returns 0 when the program was started, else an errno value (ENOENT when it was
// not found); callers may ignore it.
int RunCommand(const std::string& commandLine);

// Starts the user's mail program for a mail address, from the Exec line of the
// registered mail handler (see Registry.h). The line's first URL or file
// placeholder (%u %U %f %F) becomes "mailto:" and the address; a line without a
// placeholder gets the bare address as its last argument. The program is looked
// for as the line names it: a path, or a name in an absolute folder of PATH. Does not wait. Returns 0
// when started, else an errno value; nothing is started for an empty or broken
// Exec line, or for an address that would be read as an option (a leading "-").
int RunMailCommand(const std::string& execLine, const std::string& address);

// The folder of the running program, as the kernel knows it (links resolved), or
// the one SetProgramFolderForTest set; empty when it cannot be read.
std::string ProgramFolder();

// Test seams. The opener is, in order: the one set here (empty = none), the
// program named by $QUILLERY_OPENER, "xdg-open". The wait defaults to 5 s. Globals,
// like the environment variable: opening an address is a free call that the runtime,
// the help piece and the viewer kit make, with no object to hand a choice to.
void SetOpenerForTest(const std::string& program);
void SetOpenTimeoutForTest(std::chrono::milliseconds timeout);
// The folder RUN takes for the running program's own (empty: the real one), so
// that tests keep their fake programs in temporary folders. A global: the program's
// folder is the process's, and RUN is a free call with no object to hand it to.
void SetProgramFolderForTest(const std::string& folder);

}  // namespace platform
