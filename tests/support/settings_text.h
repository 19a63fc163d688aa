// The text of a settings file (pgwh.ini) as tests write it: the entries, then the lines
// of [Display]; and a password scrambled as the file holds it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pgw::test {

// "[Pages]" with `pages` as Page0, Page1..., then `morePages` (whole lines), then
// "[Display]" with the lines `display`. Lines end in CR LF, as the settings window
// writes them.
inline std::string SettingsText(const std::vector<std::string>& pages, std::string_view display,
                                std::string_view morePages = "") {
  std::string text = "[Pages]\r\n";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    text += "Page";
    text += std::to_string(i);
    text += '=';
    text += pages[i];
    text += "\r\n";
  }
  text += morePages;
  text += "[Display]\r\n";
  text += display;
  return text;
}

// `password` as the settings file holds it: each byte combined with 0xB3 by exclusive or.
inline std::string Scrambled(std::string_view password) {
  std::string scrambled;
  for (char c : password) scrambled += static_cast<char>(c ^ 0xB3);
  return scrambled;
}

}  // namespace pgw::test
