#include "saver/utilities/empty_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace pgw {
namespace {

// Opens `name` in `folder` where it is a folder; a link is not followed.
int OpenFolderAt(int folder, const char* name) {
  return ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes everything in the folder open as `fd`, and closes it.
void EmptyOpenFolder(int fd) {
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    ::close(fd);
    return;
  }
  // The names are read first, so that removing does not disturb the reading.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int folder = ::dirfd(listing);
  for (const std::string& name : names) {
    // A file or a link goes at once; a folder is emptied through a descriptor of its own.
    if (::unlinkat(folder, name.c_str(), 0) == 0 || errno != EISDIR) continue;
    const int inner = OpenFolderAt(folder, name.c_str());
    if (inner < 0) continue;
    EmptyOpenFolder(inner);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }
  ::closedir(listing);
}

}  // namespace

void EmptyFolder(const std::string& folder) {
  const int fd = OpenFolderAt(AT_FDCWD, folder.c_str());
  if (fd >= 0) EmptyOpenFolder(fd);
}

}  // namespace pgw
