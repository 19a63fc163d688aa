#pragma once

#include "saver/utilities/pointer_layer.h"

namespace pgw {

// The real pointer of the desktop, through Qt.
class QtPointer : public PointerLayer {
 public:
  ScreenPoint Position() override;
  void MoveTo(ScreenPoint point) override;
};

}  // namespace pgw
