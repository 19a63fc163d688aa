// What the show's clock says and where its panel goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pgw {

// A local time of day.
struct ClockTime {
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;
};

// The clock's text for `time` in the format numbered `clockType`: 1 "hh:mm AM/PM",
// 2 "hh:mm", 3 "hh:mm:ss AM/PM", 4 "hh:mm:ss", with `separator` for each colon; empty
// for any other number. With AM/PM the hour runs 12, 01, ... 11.
std::string ClockText(std::int16_t clockType, ClockTime time, std::string_view separator);

struct PanelPlace {
  double left = 0;
  double top = 0;
  friend bool operator==(const PanelPlace&, const PanelPlace&) = default;
};

// Where a panel of `panelWidth` x `panelHeight` goes on a screen of `screenWidth` x
// `screenHeight` (all in twips) for the position `clockPosition`: 0 top left, 1 top
// right, 2 bottom left, 3 bottom right, 4 the centre. Nothing (the panel stays where it
// is) for any other number and for none.
std::optional<PanelPlace> ClockPlace(std::optional<std::int32_t> clockPosition, double screenWidth,
                                     double screenHeight, double panelWidth, double panelHeight);

}  // namespace pgw
