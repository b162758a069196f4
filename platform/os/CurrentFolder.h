#pragma once
// The process's current folder, as the window runtime offered it: PATH (the long
// form), SHORTPATH and SETPATH. Bare file names ("price.pdf", the songs) are found
// through it, so a piece that moves it for a while (a file lookup) puts it back.

#include <string>

namespace platform {

// The current folder as an absolute path; empty when it cannot be read (it was
// removed under us).
std::string CurrentFolder();
// SHORTPATH: the current folder in its short form. This system's file names have
// no second, shorter spelling, so it is the same text as CurrentFolder().
std::string ShortPath();
// SETPATH: makes `folder` the current folder. False (and nothing changed) when it
// is blank, missing or not a folder.
bool SetPath(const std::string& folder);

}  // namespace platform
