#include "saver/import/name_pattern.h"

#include "saver/settings/ignoring_case.h"

namespace pgw {
namespace {

bool SameByte(char a, char b) {
  return FoldCase(static_cast<unsigned char>(a)) == FoldCase(static_cast<unsigned char>(b));
}

// Whether what is left of the pattern matches an empty rest of the name: only "*"s, with
// at most one "." in front of them.
bool MatchesNothing(std::string_view rest) {
  if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
  return rest.find_first_not_of('*') == std::string_view::npos;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // At a mismatch the walk goes back to the last "*" seen and lets it take one byte more.
  // An earlier "*" never needs to take more, since the later one can take any run that
  // would give it; so there is no deeper backtracking, and the work stays within the
  // name's length times the pattern's.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t star = std::string_view::npos;  // where the last "*" seen stands in the pattern
  std::size_t starName = 0;                   // where the name stood when it was seen
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameByte(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  return MatchesNothing(pattern.substr(p));
}

}  // namespace pgw
