/*
 * Builds the messages about names left out for their line breaks: each name made printable, the
 * list capped, and a count for the rest.
 */
#include "saver/settings/line_break.h"

#include <algorithm>

#include "saver/texts.h"

namespace pgw {

std::string LineBreaksShown(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    if (c == '\r') {
      // Two characters, a backslash and an r, so the carriage return no longer breaks the
      // message's line.
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string NamesLeftOutMessage(std::string_view lead, std::span<const std::string> names) {
  std::string message(lead);
  const std::size_t shown = std::min(names.size(), texts::kLeftOutNamesShown);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) message += '\n';
    message += LineBreaksShown(names[i]);
  }
  // If three of five names are shown, the count 2 is appended between the two fixed texts.
  if (shown < names.size()) {
    message.append(texts::kMoreLeftOutStart)
        .append(std::to_string(names.size() - shown))
        .append(texts::kMoreLeftOutEnd);
  }
  return message;
}

std::string LeftOutForLineBreaksMessage(std::span<const std::string> names) {
  std::string lead(names.size() == 1 ? texts::kNameLeftOutMessage : texts::kNamesLeftOutMessage);
  lead += texts::kLineBreaksShown;
  return NamesLeftOutMessage(lead, names);
}

}  // namespace pgw
