// Whether another client holds the keyboard or the pointer of the X display: a client of
// the test's own tries to take each and lets go at once where it could.
#pragma once

#include <X11/Xlib.h>

namespace pgw::test {

class GrabProbe {
 public:
  GrabProbe() : display_(XOpenDisplay(nullptr)) {}
  ~GrabProbe() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  GrabProbe(const GrabProbe&) = delete;
  GrabProbe& operator=(const GrabProbe&) = delete;

  bool KeyboardHeld() {
    if (display_ == nullptr) return false;
    const int answer = XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync,
                                     GrabModeAsync, CurrentTime);
    if (answer == GrabSuccess) XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
    return answer == AlreadyGrabbed || answer == GrabFrozen;
  }

  bool PointerHeld() {
    if (display_ == nullptr) return false;
    const int answer = XGrabPointer(display_, DefaultRootWindow(display_), False, 0, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (answer == GrabSuccess) XUngrabPointer(display_, CurrentTime);
    XSync(display_, False);
    return answer == AlreadyGrabbed || answer == GrabFrozen;
  }

 private:
  Display* display_;
};

}  // namespace pgw::test
