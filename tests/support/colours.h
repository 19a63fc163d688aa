// The colours that the tests' pages fill the screen with, and those pages.
#pragma once

#include <string>

namespace pgw::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline const Rgb kRed{255, 0, 0};
inline const Rgb kGreen{0, 255, 0};
inline const Rgb kBlue{0, 0, 255};
inline const Rgb kWhite{255, 255, 255};
inline const Rgb kGrey{128, 128, 128};  // 8421504 in the settings file

// "(r, g, b)", for messages.
inline std::string Describe(const Rgb& colour) {
  std::string text(1, '(');
  text += std::to_string(colour.r);
  text += ", ";
  text += std::to_string(colour.g);
  text += ", ";
  text += std::to_string(colour.b);
  text += ')';
  return text;
}

// A page that fills the window with `colour`, below a white band `whiteBand` pixels high
// at its top, if any.
inline std::string ColourPage(const Rgb& colour, int whiteBand = 0) {
  std::string page = "<html><body style='margin:0;background:rgb";
  page += Describe(colour);
  page += "'>";
  if (whiteBand > 0) {
    page += "<div style='height:" + std::to_string(whiteBand) + "px;background:#ffffff'></div>";
  }
  page += "</body></html>";
  return page;
}

}  // namespace pgw::test
