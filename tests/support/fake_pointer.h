// A pointer for tests: stays where it was put, counts how often its place was read, and
// remembers the last point whose window title was asked for.
#pragma once

#include <string>

#include "saver/utilities/pointer_layer.h"

namespace pgw::test {

class FakePointer : public PointerLayer {
 public:
  ScreenPoint Position() override {
    ++reads;
    return at;
  }
  void MoveTo(ScreenPoint point) override { at = point; }
  std::string TitleOfWindowAt(ScreenPoint point) override {
    asked = point;
    return "title";
  }
  ScreenPoint at{10, 20};
  int reads = 0;
  ScreenPoint asked;
};

}  // namespace pgw::test
