// Where the settings file (pgwh.ini) and the background page (empty.htm) live: beside the
// programs in a copy of one's own, in each user's configuration folder otherwise.
#pragma once

#include <string>
#include <string_view>

namespace pgw {

// The settings folder for programs in `appFolder`. A folder the user may write that is not
// in the system's /usr tree keeps the settings beside the programs, as every copy of
// Pagewheel always has; a folder the user may not write (a packaged install), or one under
// /usr even for root, gives each user `userConfigFolder`/pagewheel instead.
std::string SettingsFolder(std::string_view appFolder, bool appFolderWritable,
                           std::string_view userConfigFolder);

// The settings folder for programs in `appFolder` and the user running this program.
std::string SettingsFolder(const std::string& appFolder);

// Makes `folder` where it is missing, with any missing folder above it, each for its owner
// alone (the settings file holds the password). False, with `error` naming the folder
// that could not be made and why, where that fails.
bool MakeSettingsFolder(const std::string& folder, std::string& error);

}  // namespace pgw
