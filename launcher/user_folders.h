// The user's own folders as the freedesktop rules name them, and the data folders where
// installed programs put what desktops look up.
#pragma once

#include <string>
#include <vector>

namespace pgw {

// The home folder of the user running the program: HOME, else the password database's.
std::string HomeFolder();

// $XDG_CONFIG_HOME, or ~/.config where that is unset, empty or not an absolute path.
std::string UserConfigFolder();

// $XDG_DATA_HOME, or ~/.local/share where that is unset, empty or not an absolute path.
std::string UserDataFolder();

// $XDG_CACHE_HOME, or ~/.cache where that is unset, empty or not an absolute path.
std::string UserCacheFolder();

// The folders searched for data, the user's first: UserDataFolder(), then each absolute
// path of $XDG_DATA_DIRS, or /usr/local/share and /usr/share where it names none.
std::vector<std::string> DataFolders();

}  // namespace pgw
