#pragma once
// Where the freedesktop base-directory rules put the user's settings and the
// installed application data. Every function reads the environment when called,
// so a test that points XDG_* at a temporary tree is seen at once.

#include <string>
#include <vector>

namespace platform::xdg {

// The user's home folder: $HOME, else the password database; empty when unknown.
std::string HomeFolder();

// $XDG_CONFIG_HOME, else ~/.config. Empty when neither can be made absolute.
std::string ConfigHome();
// $XDG_CONFIG_DIRS, else /etc/xdg; most important first.
std::vector<std::string> ConfigDirs();
// $XDG_DATA_HOME, else ~/.local/share. Empty when unknown.
std::string DataHome();
// $XDG_DATA_DIRS, else /usr/local/share and /usr/share; most important first.
std::vector<std::string> DataDirs();
// $XDG_CURRENT_DESKTOP split at ":" and lower-cased, for the desktop-specific
// mimeapps.list files.
std::vector<std::string> CurrentDesktops();

}  // namespace platform::xdg
