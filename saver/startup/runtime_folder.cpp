/*
 * Finds a runtime folder for a program started without XDG_RUNTIME_DIR. It takes the session
 * folder where that is a real folder of the user's with mode 0700, otherwise runtime-NAME under
 * the temporary folder, made or tightened to 0700. KeepARuntimeFolder sets the variable from it.
 */
#include "saver/startup/runtime_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pgw {
namespace {

bool UsersFolder(const struct stat& found, uid_t user) {
  return S_ISDIR(found.st_mode) && found.st_uid == user;
}

}  // namespace

std::optional<std::string> FallbackRuntimeFolder(const std::string& sessionFolder,
                                                 const std::string& tempFolder, uid_t user,
                                                 const std::string& userName) {
  struct stat found {};
  // lstat, so a symbolic link to a folder does not pass as the folder.
  if (::lstat(sessionFolder.c_str(), &found) == 0 && UsersFolder(found, user) &&
      (found.st_mode & 0777) == 0700) {
    return sessionFolder;
  }
  const std::string own = tempFolder + "/runtime-" + userName;
  // EEXIST passes an existing entry on to the ownership check below.
  if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  // A name another user took first, or a link, is no folder of the user's.
  if (::lstat(own.c_str(), &found) != 0 || !UsersFolder(found, user)) return std::nullopt;
  // A folder of the user's with looser bits, such as 0755, is set to 0700, and a failing chmod
  // gives nothing.
  if ((found.st_mode & 0777) != 0700 && ::chmod(own.c_str(), 0700) != 0) return std::nullopt;
  return own;
}

void KeepARuntimeFolder() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set != nullptr && *set != '\0') return;
  const uid_t user = ::geteuid();
  const struct passwd* entry = ::getpwuid(user);
  // Without a passwd entry, the numeric uid names the folder, for example runtime-1000.
  const std::string name = entry != nullptr ? entry->pw_name : std::to_string(user);
  const char* temp = std::getenv("TMPDIR");
  const std::optional<std::string> folder =
      FallbackRuntimeFolder("/run/user/" + std::to_string(user),
                            temp != nullptr && *temp == '/' ? temp : "/tmp", user, name);
  // With no folder, the variable stays unset.
  if (folder) ::setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
}

}  // namespace pgw
