/*
 * Turns a clock-format number and a time of day into the clock's text, and a position number with
 * screen and panel sizes into the panel's top-left corner; both give nothing for numbers outside
 * their ranges.
 */
#include "saver/show/clock_face.h"

#include "saver/settings/number_text.h"

namespace pgw {
namespace {

void AppendTwoDigits(std::string& text, int value) {
  // Writes the last two decimal digits, with a leading zero, e.g. 7 becomes "07".
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string ClockText(std::int16_t clockType, ClockTime time, std::string_view separator) {
  if (clockType < 1 || clockType > 4) return {};
  const bool twelveHours = clockType == 1 || clockType == 3;
  const bool seconds = clockType == 3 || clockType == 4;
  std::string text;
  // Hours 0 and 12 both show as 12 in the twelve-hour formats; hour 15 shows "03", with " PM"
  // added below.
  AppendTwoDigits(text, twelveHours && time.hour % 12 == 0 ? 12
                        : twelveHours                      ? time.hour % 12
                                                           : time.hour);
  text += separator;
  AppendTwoDigits(text, time.minute);
  if (seconds) {
    text += separator;
    AppendTwoDigits(text, time.second);
  }
  if (twelveHours) text += time.hour < 12 ? " AM" : " PM";
  return text;
}

std::optional<PanelPlace> ClockPlace(std::optional<std::int32_t> clockPosition, double screenWidth,
                                     double screenHeight, double panelWidth, double panelHeight) {
  const double right = screenWidth - panelWidth;
  const double bottom = screenHeight - panelHeight;
  switch (clockPosition.value_or(-1)) {
    case 0:
      return PanelPlace{0, 0};
    case 1:
      return PanelPlace{right, 0};
    case 2:
      return PanelPlace{0, bottom};
    case 3:
      return PanelPlace{right, bottom};
    case 4:
      // E.g. a screen 19200 twips wide and a panel 3000 wide give left 9600 - 1500 = 8100.
      return PanelPlace{screenWidth / 2 - panelWidth / 2, screenHeight / 2 - panelHeight / 2};
    default:
      return std::nullopt;
  }
}

}  // namespace pgw
