// What a page the show loaded from a file may read and embed. A local page's scripts read
// whatever the page may embed (the engine gives all "file:" pages one origin), so one rule
// says both: the files of the page's tree, and the files of the system that a link in the
// tree names. Nothing else, however the page names it: links are resolved first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pgw {

// Whether `path` is `folder` or lies below it; both absolute, without "." or ".." names.
bool InFolder(std::string_view path, std::string_view folder);

// The tree of a page in the folder `pageFolder`: the page's folder with its parent, as
// generated documentation keeps its styles and scripts beside its pages' folders
// ("../_static/"); only the page's own folder where the parent is too wide to be a tree;
// none where the page's own folder is too wide, and the page then reaches no file but
// itself. Too wide: the root folder, a folder directly in it ("/usr", "/home", "/tmp"),
// "/usr/share", and the user's home folder `home` and the folders above it. Both paths
// canonical (absolute, links resolved); `home` may be empty (no home folder).
std::optional<std::string> PageTree(std::string_view pageFolder, std::string_view home);

// What the page's reach rests on besides its own place: the user's home folder and the
// show's settings file (which holds the password), which no page ever reads.
struct PageReachLimits {
  std::string home;
  std::string settingsFile;
};

// Whether the page in the file `page` may read the file `file`, both absolute paths as
// their addresses name them. Links are resolved: a file whose real place lies in the tree
// is read; a file outside it only where a link inside the tree leads to it and it is a
// plain file owned by root that the user may not write (the system's own files, such as
// the scripts Debian's documentation links to). The page itself may always be read, the
// settings file never. A user who is root may write every file, so for root no link leads
// out of the tree.
bool PageMayRead(const std::string& page, const std::string& file, const PageReachLimits& limits);

}  // namespace pgw
