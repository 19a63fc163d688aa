// File-name patterns such as "*.htm", matched the way the import tool's searches match
// them.
#pragma once

#include <string_view>

namespace pgw {

// Whether `name` matches `pattern`. "*" stands for any run of bytes, none included; "?"
// for exactly one byte; every other byte stands for itself, ASCII letters without regard
// to case. A "." followed only by "*"s at the end of the pattern also matches a name that
// has ended, so "*.*" matches every name, those without a dot included, and "a.*" matches
// "a".
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace pgw
