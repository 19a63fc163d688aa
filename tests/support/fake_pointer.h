// A pointer for tests: stays where it was put, and counts how often its place was read.
#pragma once

#include "saver/utilities/pointer_layer.h"

namespace pgw::test {

class FakePointer : public PointerLayer {
 public:
  ScreenPoint Position() override {
    ++reads;
    return at;
  }
  void MoveTo(ScreenPoint point) override { at = point; }
  ScreenPoint at{10, 20};
  int reads = 0;
};

}  // namespace pgw::test
