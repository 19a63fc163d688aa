// Twips, the unit of the window layouts and of the effects: 15 to a logical pixel.
#pragma once

#include <cmath>

namespace pgw {

inline constexpr int kTwipsPerPixel = 15;

// The nearest whole pixel.
inline int TwipsToPixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace pgw
