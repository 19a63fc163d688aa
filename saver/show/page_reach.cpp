/*
 * Decides whether a page loaded from a file may read another file, with every path first resolved
 * by realpath. PageTree picks the folder the page may read below. PageMayRead allows the page
 * itself and whatever lies in that tree, and refuses the settings file. For a file outside the
 * tree, it walks the file's path name by name to learn whether it last left the tree by a link,
 * and then requires a root-owned system file.
 */
#include "saver/show/page_reach.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace pgw {
namespace {

// `path` with every link resolved; nothing where it, or a folder above it, is not there.
std::optional<std::string> Canonical(const std::string& path) {
  // realpath with a null buffer returns storage from malloc; the unique_ptr frees it on either
  // return.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

std::string ParentOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // "/a/b" gives "/a"; "/a" and a path without a slash both give "/".
  return slash == 0 || slash == std::string_view::npos ? "/" : std::string(path.substr(0, slash));
}

std::string Joined(const std::string& folder, std::string_view name) {
  // Avoids a doubled slash at the root: "/" and "etc" give "/etc".
  return (folder == "/" ? folder : folder + '/') + std::string(name);
}

// The names of an absolute path, without empty ones.
std::vector<std::string_view> NamesOf(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

bool TooWideForATree(std::string_view folder, std::string_view home) {
  // With home "/home/u", both "/home/u" and "/home" are too wide; "/home/u/docs" is not.
  return NamesOf(folder).size() <= 1 || folder == "/usr/share" ||
         (!home.empty() && InFolder(home, folder));
}

// A plain file of the system: root's, and one the user may not write.
bool SystemFile(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == 0 &&
         ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

}  // namespace

bool InFolder(std::string_view path, std::string_view folder) {
  if (folder == "/") return !path.empty() && path.front() == '/';
  // The check on the next character keeps "/usr/sharex" out of "/usr/share".
  return path.substr(0, folder.size()) == folder &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

std::optional<std::string> PageTree(std::string_view pageFolder, std::string_view home) {
  if (TooWideForATree(pageFolder, home)) return std::nullopt;
  std::string parent = ParentOf(pageFolder);
  // Folder "/opt/x/doc/html" gives the tree "/opt/x/doc"; folder "/usr/share/doc" has too wide a
  // parent, so it is its own tree.
  if (TooWideForATree(parent, home)) return std::string(pageFolder);
  return parent;
}

bool PageMayRead(const std::string& page, const std::string& file, const PageReachLimits& limits) {
  if (page.empty() || page.front() != '/' || file.empty() || file.front() != '/') return false;
  const std::optional<std::string> pageFile = Canonical(page);
  const std::optional<std::string> pageFolder = Canonical(ParentOf(page));
  const std::optional<std::string> target = Canonical(file);
  if (!pageFile || !pageFolder || !target) return false;
  const std::optional<std::string> settings = Canonical(limits.settingsFile);
  // Compared after resolving, so a link to the settings file is refused too.
  if (settings && *target == *settings) return false;
  if (*target == *pageFile) return true;
  const std::optional<std::string> home = Canonical(limits.home);
  const std::optional<std::string> tree = PageTree(*pageFolder, home.value_or(""));
  if (!tree) return false;
  if (InFolder(*target, *tree)) return true;
  // The file lies outside the tree. Follow its path name by name: it may leave the tree
  // only by a link that lies inside the tree.
  std::string place = "/";
  bool inside = InFolder(place, *tree);
  bool leftByALink = false;
  for (std::string_view name : NamesOf(file)) {
    if (name == ".") continue;
    std::optional<std::string> next =
        name == ".." ? ParentOf(place) : Canonical(Joined(place, name));
    if (!next) return false;
    const bool nextInside = InFolder(*next, *tree);
    // Leaving by a name other than ".." can only be by a link, since a plain name below a folder
    // of the tree stays in it; a later exit by ".." clears it.
    if (inside && !nextInside) leftByALink = name != "..";
    inside = nextInside;
    place = std::move(*next);
  }
  return leftByALink && SystemFile(*target);
}

}  // namespace pgw
