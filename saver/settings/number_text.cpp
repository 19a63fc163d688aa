/*
 * Parses decimal text with a small scanner that finds where a number ends, hands that span to
 * strtod, then rounds half to even and checks the target range. TextToNumber needs the whole
 * trimmed text to be the number, while LeadingNumber takes only its start; the integer and colour
 * conversions build on these two.
 */
#include "saver/settings/number_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "saver/settings/blanks.h"

namespace pgw {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the number at the start of `text` (no blanks), and whether it has a digit.
struct NumberSpan {
  std::size_t length = 0;
  bool hasDigits = false;
};

NumberSpan ScanNumber(std::string_view text) {
  NumberSpan span;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && IsDigit(text[i])) ++i, span.hasDigits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, span.hasDigits = true;
  }
  // Without a digit the length stays 0: "-", "." and "+." are no number.
  if (!span.hasDigits) return span;
  span.length = i;
  // An exponent counts only with digits: in "1e" or "2e+" the length stops before the e, so
  // LeadingNumber gives 1 or 2 and TextToNumber refuses the text.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t digitsFrom = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j > digitsFrom) span.length = j;
  }
  return span;
}

double ToDouble(std::string_view number) {
  std::string copy(number);  // strtod needs a terminated text
  return std::strtod(copy.c_str(), nullptr);
}

// The number rounded half to even, when that lies in [lowest, highest].
std::optional<double> WholeNumberIn(double number, double lowest, double highest) {
  double rounded = RoundHalfEven(number);
  // A text such as "1e999" reads as infinity and falls outside every range here.
  if (!(rounded >= lowest && rounded <= highest)) return std::nullopt;
  return rounded;
}

}  // namespace

std::optional<double> TextToNumber(std::string_view text) {
  text = TrimBlanks(text);
  NumberSpan span = ScanNumber(text);
  // The span must cover the whole trimmed text, so "12abc" and "1 2" give nothing, while " 12 "
  // gives 12.
  if (!span.hasDigits || span.length != text.size()) return std::nullopt;
  return ToDouble(text);
}

double LeadingNumber(std::string_view text) {
  text = TrimBlanks(text);
  NumberSpan span = ScanNumber(text);
  // For example "  3.7kg" reads as 3.7 and "kg" as 0.
  return span.hasDigits ? ToDouble(text.substr(0, span.length)) : 0.0;
}

double RoundHalfEven(double value) {
  // nearbyint rounds in the current mode; the default mode is to nearest, ties to even.
  return std::nearbyint(value);
}

std::optional<std::int32_t> LeadingNumberAsInt32(std::string_view text) {
  double rounded = RoundHalfEven(LeadingNumber(text));
  // For example "2.5" rounds to 2 and "3.5" to 4; "3000000000" lies outside the range and gives
  // nothing.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::optional<std::int16_t> TextToInt16(std::string_view text) {
  std::optional<double> number = TextToNumber(text);
  if (number) number = WholeNumberIn(*number, -32768.0, 32767.0);
  if (!number) return std::nullopt;
  return static_cast<std::int16_t>(*number);
}

std::optional<std::int32_t> TextToInt32(std::string_view text) {
  const std::optional<double> number = TextToNumber(text);
  return number ? RoundedToInt32(*number) : std::nullopt;
}

std::optional<std::int32_t> RoundedToInt32(double number) {
  std::optional<double> whole = WholeNumberIn(number, -2147483648.0, 2147483647.0);
  if (!whole) return std::nullopt;
  return static_cast<std::int32_t>(*whole);
}

std::optional<std::uint32_t> TextToColor(std::string_view text) {
  const std::optional<std::int32_t> value = TextToInt32(text);
  // "16777216" and "-1" both give nothing.
  if (!value || *value < 0 || *value > 0xFFFFFF) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

}  // namespace pgw
