/*
 * Splits the choices at bars and walks the parts in pairs. Each pair is rebuilt as a description
 * followed by its semicolon-separated patterns in brackets.
 */
#include "saver/utilities/file_filter.h"

#include <vector>

namespace pgw {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // Empty pieces are kept, so "a||b" gives "a", "", "b".
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::string FileDialogFilter(std::string_view choices) {
  if (choices.empty()) return {};
  const std::vector<std::string_view> parts = Split(choices, '|');
  std::string filter;
  // The condition i + 1 < size skips an odd last part, so "A|*.a|B" yields only "A (*.a)".
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!filter.empty()) filter += ";;";
    std::string_view description = parts[i];
    if (description.ends_with(')')) {
      // Cuts at the last opening bracket and drops trailing spaces, so "Jpg (*.jpg)" becomes
      // "Jpg". Without any "(", substr with npos keeps the whole text.
      description = description.substr(0, description.rfind('('));
      while (description.ends_with(' ')) description.remove_suffix(1);
    }
    filter += description;
    filter += " (";
    bool first = true;
    for (std::string_view pattern : Split(parts[i + 1], ';')) {
      if (pattern.empty()) continue;
      if (!first) filter += ' ';
      filter += pattern;
      first = false;
    }
    filter += ')';
  }
  return filter;
}

}  // namespace pgw
