// What the import tool's search takes from its two boxes: the folder, cleaned, and one of
// the patterns it accepts.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pgw {

// The patterns the search accepts, in the order the window offers them.
inline constexpr std::array<std::string_view, 7> kAcceptedPatterns = {
    "*.htm", "*.html", "*.jpg", "*.gif", "*.bmp", "*.swf", "*.*"};

// Whether `pattern` is one of the accepted patterns exactly: letter case counts and blanks
// are not trimmed.
bool IsAcceptedPattern(std::string_view pattern);

// The folder to search for the text of the folder box: blanks around it removed, then one
// trailing "/". A box of blanks, or "/" alone, gives the empty text: the root.
std::string CleanedFolder(std::string_view typed);

}  // namespace pgw
