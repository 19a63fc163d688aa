// The import tool's search: every file of one pattern in a folder and all its sub-folders.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "saver/import/unique_list.h"

namespace pgw {

// A search that walks a folder tree a few folders at a time, so that the window can
// repaint, show progress and be cancelled between steps.
//
// Each file whose name matches the pattern (MatchesPattern) is appended to the results as
// the folder, "/" and the name, unless the results already hold that path. The order is
// depth first: a folder's own files in the order the file system lists them, then the
// complete result of its first sub-folder, then of its second, and so on; a folder's
// sub-folders are gathered in the order the file system lists them. A search stopped after
// any step has appended a beginning of what the whole search appends.
//
// - Names starting with "." are hidden: neither listed nor searched.
// - Only regular files are listed; devices, pipes and sockets are left out. A symbolic link
//   to a regular file is listed under its own name, as the file it stands for; a link that
//   leads nowhere is left out.
// - Every folder that is not hidden is searched, also one whose name matches the pattern
//   ("site.htm"); a folder is never listed as a file.
// - A symbolic link to a folder is neither listed nor followed, so links that lead back
//   into the tree cannot make the walk endless.
// - A folder that does not exist or cannot be read contributes nothing, and the walk goes
//   on; so does an entry whose type cannot be read.
//
// The folder comes without a trailing "/"; the empty text stands for the root "/", whose
// entries then come out as "/" and the name. Names are taken byte for byte as the file
// system gives them.
class FileSearch {
 public:
  // Searches `folder` for `pattern`, appending to `results`, which must outlive the search.
  FileSearch(std::string folder, std::string pattern, UniqueList& results);

  // Searches up to `folderBudget` more folders; returns whether any are left.
  bool Step(int folderBudget);

  // Folders taken so far, those that could not be read included.
  std::size_t foldersVisited() const { return foldersVisited_; }
  // Matching files found so far, those the results held already included.
  std::size_t filesFound() const { return filesFound_; }

 private:
  void Visit(const std::string& folder);

  std::string pattern_;
  UniqueList& results_;
  std::vector<std::string> pending_;  // folders still to search, the next one last
  std::size_t foldersVisited_ = 0;
  std::size_t filesFound_ = 0;
};

// The whole search at once: `folder` and all its sub-folders, as FileSearch walks them.
void FindFilesRecursive(const std::string& folder, const std::string& pattern, UniqueList& results);

}  // namespace pgw
