// The order in which the desktop's windows lie on the screen.
#pragma once

#include <vector>

namespace pgw {

class WindowStack {
 public:
  virtual ~WindowStack() = default;
  // Whether a window that shows on the screen lies above `window` where `window` is:
  // one of the desktop's, not one of `own` (the program's other windows).
  virtual bool Covered(unsigned long window, const std::vector<unsigned long>& own) = 0;
};

}  // namespace pgw
