#pragma once
// Where the programs find a file they open by its bare name (a song, the price list,
// the help file): in the current folder first, as they always did, and when it is not
// there, in the songs folder their install made. A book started from a terminal in
// the home folder, or from a dock that ignores the desktop entry's start folder, then
// still finds its songs. Both folders follow the one rule for letter case
// (FileNameCase.h).
//
// Only an installed program has a songs folder. The build records where the install
// puts it: as a path from the installed programs' folder ("../share/quillery") when
// both lie under the install prefix, so that an install with another --prefix takes
// it along; else as an absolute path, which counts only for a program that runs from
// the folder the build was configured to install it to. A program in a build tree
// (build/bin) has no songs folder beside it and looks in the current folder alone.

#include <string>

namespace platform {

// The installed songs folder of the running program, absolute; empty when it has
// none (it runs from a build tree, or the folder is gone).
std::string SongsFolder();

// The file that `name` opens: the current folder's (FindFileIgnoringCase) when it is
// there, else the songs folder's as an absolute path, else `name` unchanged, so the
// caller fails as it always did. Only a bare name (no "/") is looked for in the songs
// folder.
std::string FindBareFile(const std::string& name);

}  // namespace platform
