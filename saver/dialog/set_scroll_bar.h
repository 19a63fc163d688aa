// A scroll bar of the settings window set from a number the settings record holds.
#pragma once

#include <QScrollBar>
#include <cstdint>
#include <optional>

#include "saver/settings/number_text.h"

namespace pgw {

// Sets the scroll bar to `number` rounded, when that lies in its range; a change of value
// runs the scroll bar's own handler. No number, or one outside the range, leaves it as it
// is.
inline void SetScrollBar(QScrollBar& bar, std::optional<double> number) {
  const std::optional<std::int32_t> value = number ? RoundedToInt32(*number) : std::nullopt;
  if (value && *value >= bar.minimum() && *value <= bar.maximum()) bar.setValue(*value);
}

}  // namespace pgw
