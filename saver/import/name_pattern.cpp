#include "saver/import/name_pattern.h"

#include "saver/settings/ignoring_case.h"

#include <optional>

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

// The name as a pattern of a three-byte extension also sees it: its extension cut to
// three bytes, or nothing when it has no extension longer than that or the pattern none
// of three bytes without a "*".
std::optional<std::string_view> ShortExtensionName(std::string_view name,
                                                   std::string_view pattern) {
  const std::size_t patternDot = pattern.rfind('.');
  if (patternDot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = pattern.substr(patternDot + 1);
  if (extension.size() != 3 || extension.find('*') != std::string_view::npos) return std::nullopt;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot - 1 <= 3) return std::nullopt;
  return name.substr(0, dot + 4);
}

bool MatchesWhole(std::string_view name, std::string_view pattern) {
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

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (MatchesWhole(name, pattern)) return true;
  const std::optional<std::string_view> shortName = ShortExtensionName(name, pattern);
  return shortName && MatchesWhole(*shortName, pattern);
}

}  // namespace pgw
