/*
 * Checks the pattern box against the fixed list, and cleans the folder box's text, before a search
 * starts.
 */
#include "saver/import/search_request.h"

#include <algorithm>

#include "saver/settings/blanks.h"

namespace pgw {

bool IsAcceptedPattern(std::string_view pattern) {
  return std::find(kAcceptedPatterns.begin(), kAcceptedPatterns.end(), pattern) !=
         kAcceptedPatterns.end();
}

std::string CleanedFolder(std::string_view typed) {
  std::string_view folder = TrimBlanks(typed);
  // Only one slash comes off, so "/a//" becomes "/a/".
  if (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder);
}

}  // namespace pgw
