// Line breaks in what goes into the settings file. The file ends a line at a carriage
// return (CR) or a line feed (LF), so a value holding one would end its line there, and
// what follows would be read as lines of their own: new sections, new keys. Such a name
// is never an entry, a setting or a key: the writer refuses it, and the windows refuse it
// as it comes in.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pgw {

// Whether `text` holds a carriage return or a line feed.
inline bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// `text` for a message, each carriage return shown as \r and each line feed as \n.
std::string LineBreaksShown(std::string_view text);

// A message that tells the user `names` (at least one) are left out: `lead`, then the
// names one a line, with their line breaks shown so that none breaks the message's lines;
// past the first few, the count of the others.
std::string NamesLeftOutMessage(std::string_view lead, std::span<const std::string> names);

// The message that tells the user `names` (at least one) hold line breaks and are left
// out.
std::string LeftOutForLineBreaksMessage(std::span<const std::string> names);

}  // namespace pgw
