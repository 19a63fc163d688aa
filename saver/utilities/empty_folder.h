// Emptying a folder of all it holds without ever leaving it through a link.
#pragma once

#include <string>

namespace pgw {

// Removes everything inside `folder`: files, links, and folders with all they hold. A link
// is removed itself, never followed, so what it leads to stays. The folder itself stays;
// where `folder` is a link or no folder, nothing is removed.
void EmptyFolder(const std::string& folder);

}  // namespace pgw
