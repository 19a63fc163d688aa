// Where the show's browser lies in the window at one of the fixed window sizes, in twips.
// Otherwise it covers the whole page area, never more: the engine hides its scroll bars
// when asked, so none has to be pushed out of view.
#pragma once

#include <optional>
#include <string_view>

namespace pgw {

struct BrowserRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const BrowserRect&, const BrowserRect&) = default;
};

// For the window sizes "640x480", "800x600", "1024x768" and "1280x1024" (exactly these
// texts): a browser of that size centred in the window. Nothing for any other text.
std::optional<BrowserRect> FixedSizeGeometry(std::string_view displaySize, float windowWidth,
                                             float windowHeight);

// Whether `displaySize` is one of the fixed window sizes, where the page keeps its scroll
// bars: hiding them is for the full screen, which the page fills edge to edge.
bool FixedWindowSize(std::string_view displaySize);

}  // namespace pgw
