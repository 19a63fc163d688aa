// Colours as the settings hold them: 24 bits with red in the low byte, then green, then
// blue, written in the settings file as a decimal number.
#pragma once

#include <QColor>
#include <cstdint>
#include <optional>
#include <string_view>

#include "saver/settings/number_text.h"

namespace pgw {

inline QColor FromColorRef(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

inline std::uint32_t ToColorRef(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
         static_cast<std::uint32_t>(color.blue()) << 16;
}

// The colour of a settings colour text; nothing when the text is not a whole number from
// 0 to 16777215, in which case nothing is drawn in it.
inline std::optional<QColor> ColorFromSetting(std::string_view text) {
  const std::optional<std::int32_t> value = TextToInt32(text);
  if (!value || *value < 0 || *value > 0xFFFFFF) return std::nullopt;
  return FromColorRef(static_cast<std::uint32_t>(*value));
}

}  // namespace pgw
