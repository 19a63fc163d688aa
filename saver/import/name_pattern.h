// File-name patterns such as "*.htm", matched the way the import tool's searches match
// them.
#pragma once

#include <string_view>

namespace pgw {

// Whether `name` matches `pattern`. "*" stands for any run of bytes, none included; "?"
// for exactly one byte; every other byte stands for itself, ASCII letters without regard
// to case. A "." followed only by "*"s at the end of the pattern also matches a name that
// has ended, so "*.*" matches every name, those without a dot included, and "a.*" matches
// "a". A pattern whose extension (after its last ".") is three bytes without a "*" also
// matches a name whose extension is longer and starts with a match of them: "*.htm" finds
// "index.html", "*.jpg" does not find "photo.jpeg", as the import tool always found them.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace pgw
