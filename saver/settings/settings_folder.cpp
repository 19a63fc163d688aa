#include "saver/settings/settings_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "launcher/user_folders.h"
#include "saver/settings/app_files.h"
#include "saver/texts.h"

namespace pgw {
namespace {

// True for /usr and every folder in it: the system's programs and data, shared by every
// user and replaced by the package manager.
bool InSystemTree(std::string_view folder) {
  constexpr std::string_view kSystem = "/usr";
  return folder.starts_with(kSystem) &&
         (folder.size() == kSystem.size() || folder[kSystem.size()] == '/');
}

}  // namespace

std::string SettingsFolder(std::string_view appFolder, bool appFolderWritable,
                           std::string_view userConfigFolder) {
  if (appFolderWritable && !InSystemTree(appFolder)) return std::string(appFolder);
  return AppFile(userConfigFolder, texts::kUserFolderName);
}

std::string SettingsFolder(const std::string& appFolder) {
  return SettingsFolder(appFolder, ::access(appFolder.c_str(), W_OK) == 0, UserConfigFolder());
}

bool MakeSettingsFolder(const std::string& folder, std::string& error) {
  // Each folder from the top down: the user's configuration folder itself may be missing.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string step = folder.substr(0, end);
    struct stat info {};
    if (::stat(step.c_str(), &info) != 0) {
      if (::mkdir(step.c_str(), 0700) != 0) {
        error = step + ": " + std::strerror(errno);
        return false;
      }
    } else if (!S_ISDIR(info.st_mode)) {
      error = step + ": " + std::strerror(ENOTDIR);
      return false;
    }
    if (end == std::string::npos) return true;
  }
}

}  // namespace pgw
