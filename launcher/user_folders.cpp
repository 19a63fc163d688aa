/*
 * Resolves the user's home, config, data and cache folders and the data search list from the
 * environment, falling back where a variable is unset or not an absolute path; every per-user
 * folder rests on HomeFolder.
 */
#include "launcher/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace pgw {
namespace {

// The variable's value where it is an absolute path, else `fallback` in the home folder.
std::string UserFolder(const char* variable, std::string_view fallback) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  // Where HomeFolder finds nothing it returns empty, and the result is still rooted: a missing
  // home gives "/.config".
  return HomeFolder() + "/" + std::string(fallback);
}

}  // namespace

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr ? user->pw_dir : "";
}

std::string UserConfigFolder() {
  return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder() {
  return UserFolder("XDG_DATA_HOME", ".local/share");
}

std::string UserCacheFolder() {
  return UserFolder("XDG_CACHE_HOME", ".cache");
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> folders = {UserDataFolder()};
  const char* value = std::getenv("XDG_DATA_DIRS");
  const std::string_view list = value != nullptr ? value : "";
  std::size_t start = 0;
  // The <= takes in the piece after the last colon, and an empty list yields one empty piece that
  // is dropped. For "/opt/share::rel:/usr/share" the user's folder is followed by /opt/share and
  // /usr/share.
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::string_view folder = list.substr(start, end - start);
    if (!folder.empty() && folder[0] == '/') folders.emplace_back(folder);
    start = end + 1;
  }
  if (folders.size() == 1) folders.insert(folders.end(), {"/usr/local/share", "/usr/share"});
  return folders;
}

}  // namespace pgw
