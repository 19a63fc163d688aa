// Hides the pointer over the whole desktop while the show wants it hidden.
#pragma once

#include "saver/show/exit_rules.h"

namespace pgw {

// Requests to hide and to show the pointer are counted as the show's rules count them;
// the pointer is blank while the count says so, on every monitor.
class PointerBlanker {
 public:
  PointerBlanker() = default;
  PointerBlanker(const PointerBlanker&) = delete;
  PointerBlanker& operator=(const PointerBlanker&) = delete;

  void HideRequest();
  void ShowRequest();

 private:
  PointerDisplayCount count_;
  bool blanked_ = false;
};

}  // namespace pgw
