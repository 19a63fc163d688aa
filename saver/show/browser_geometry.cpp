/*
 * Looks the window-size text up in a table of four fixed browser sizes and centres the match in
 * the window; FixedWindowSize runs the same lookup with a zero window, so both agree on which
 * texts count.
 */
#include "saver/show/browser_geometry.h"

#include <array>
#include <utility>

namespace pgw {

std::optional<BrowserRect> FixedSizeGeometry(std::string_view displaySize, float windowWidth,
                                             float windowHeight) {
  struct FixedSize {
    std::string_view text;
    float width;
    float height;
  };
  // Each size is the named pixel size times 15, e.g. 640 x 15 = 9600 and 480 x 15 = 7200.
  static constexpr std::array<FixedSize, 4> kSizes = {{{"640x480", 9600, 7200},
                                                       {"800x600", 12000, 9000},
                                                       {"1024x768", 15360, 11520},
                                                       {"1280x1024", 19200, 15360}}};
  for (const FixedSize& size : kSizes) {
    if (displaySize == size.text) {
      // E.g. 800x600 in a 19200 x 14400 window gives left 9600 - 6000 = 3600 and top 7200 - 4500 =
      // 2700.
      return BrowserRect{windowWidth / 2 - size.width / 2, windowHeight / 2 - size.height / 2,
                         size.width, size.height};
    }
  }
  return std::nullopt;
}

bool FixedWindowSize(std::string_view displaySize) {
  return FixedSizeGeometry(displaySize, 0, 0).has_value();
}

}  // namespace pgw
