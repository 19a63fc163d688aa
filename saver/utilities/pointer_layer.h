#pragma once

namespace pgw {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The desktop's pointer, in screen pixels.
class PointerLayer {
 public:
  virtual ~PointerLayer() = default;
  virtual ScreenPoint Position() = 0;
  virtual void MoveTo(ScreenPoint point) = 0;
};

}  // namespace pgw
