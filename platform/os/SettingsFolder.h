#pragma once
// Where this system keeps the user's settings files: $XDG_CONFIG_HOME/quillery
// (default ~/.config/quillery), one folder for the drag setting (desktop.ini) and
// the programs' INI files. The original platform resolved a bare INI name against
// a folder of its own, never the current one: here that is the user's song folder,
// which may be a read-only disc or shared with others.

#include <string>

namespace platform {

// The settings folder as an absolute path; empty when no home folder is known.
// It is not made here: a writer makes it when it first writes a file into it.
std::string SettingsFolder();

// Where a settings file named `name` is: a bare name ("ardwenbk.INI") in the
// settings folder, with its letter case kept; a name with a folder as it stands,
// made absolute against the current folder. Empty when that cannot be told.
std::string SettingsFilePath(const std::string& name);

}  // namespace platform
