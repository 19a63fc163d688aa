#include "saver/import/find_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

#include "saver/import/name_pattern.h"

namespace pgw {
namespace {

// What one folder entry is. The type comes from the folder listing itself where the file
// system gives it there, which spares a status read for each entry.
enum class Kind { Folder, File, Link, Other };

Kind KindOf(int folderFd, const dirent& entry) {
  switch (entry.d_type) {
    case DT_DIR:
      return Kind::Folder;
    case DT_REG:
      return Kind::File;
    case DT_LNK:
      return Kind::Link;
    case DT_UNKNOWN:
      break;
    default:
      return Kind::Other;
  }
  struct stat status {};
  if (::fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Other;
  if (S_ISDIR(status.st_mode)) return Kind::Folder;
  if (S_ISREG(status.st_mode)) return Kind::File;
  if (S_ISLNK(status.st_mode)) return Kind::Link;
  return Kind::Other;
}

// Whether a symbolic link leads to a regular file.
bool LeadsToFile(int folderFd, const char* name) {
  struct stat status {};
  return ::fstatat(folderFd, name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

FileSearch::FileSearch(std::string folder, std::string pattern, UniqueList& results)
    : pattern_(std::move(pattern)), results_(results) {
  pending_.push_back(std::move(folder));
}

bool FileSearch::Step(int folderBudget) {
  for (; folderBudget > 0 && !pending_.empty(); --folderBudget) {
    const std::string folder = std::move(pending_.back());
    pending_.pop_back();
    Visit(folder);
  }
  return !pending_.empty();
}

void FileSearch::Visit(const std::string& folder) {
  ++foldersVisited_;
  DIR* listing = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (listing == nullptr) return;
  const int folderFd = ::dirfd(listing);
  const std::string prefix = folder + "/";
  // The sub-folders go on the stack in the order listed and are then turned round, so that
  // the first listed is searched next, and wholly, before the second.
  const std::size_t firstSubFolder = pending_.size();
  while (const dirent* entry = ::readdir(listing)) {
    const char* name = entry->d_name;
    if (name[0] == '.') continue;  // hidden, and "." and ".."
    const Kind kind = KindOf(folderFd, *entry);
    if (kind == Kind::Folder) {
      pending_.push_back(prefix + name);
    } else if (MatchesPattern(name, pattern_) &&
               (kind == Kind::File || (kind == Kind::Link && LeadsToFile(folderFd, name)))) {
      ++filesFound_;
      results_.Add(prefix + name);
    }
  }
  ::closedir(listing);
  std::reverse(pending_.begin() + static_cast<std::ptrdiff_t>(firstSubFolder), pending_.end());
}

void FindFilesRecursive(const std::string& folder, const std::string& pattern,
                        UniqueList& results) {
  FileSearch search(folder, pattern, results);
  search.Step(INT_MAX);
}

}  // namespace pgw
