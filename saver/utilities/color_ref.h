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

// The colour of a settings colour, when there is one; nothing is drawn in a colour the
// settings do not give.
inline std::optional<QColor> FromColorRef(std::optional<std::uint32_t> color) {
  if (!color) return std::nullopt;
  return FromColorRef(*color);
}

// The colour of a settings colour text (see TextToColor).
inline std::optional<QColor> ColorFromSetting(std::string_view text) {
  return FromColorRef(TextToColor(text));
}

}  // namespace pgw
