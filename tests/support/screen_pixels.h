// Reads pixels of the X display, as a person would see them.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <string>
#include <vector>

#include "tests/support/colours.h"

namespace pgw::test {

class ScreenPixels {
 public:
  // The display `name` (":N"), or DISPLAY's without one.
  explicit ScreenPixels(const std::string& name = {})
      : display_(XOpenDisplay(name.empty() ? nullptr : name.c_str())) {}
  ~ScreenPixels() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  ScreenPixels(const ScreenPixels&) = delete;
  ScreenPixels& operator=(const ScreenPixels&) = delete;

  // Whether the display could be opened.
  bool ok() const { return display_ != nullptr; }
  int width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
  int height() const { return DisplayHeight(display_, DefaultScreen(display_)); }
  // The colour in the middle of the screen.
  Rgb Centre() { return At(width() / 2, height() / 2); }

  // Whether the pointer is drawn at all: its current picture has a pixel that is not
  // fully transparent.
  bool PointerDrawn() {
    XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
    if (cursor == nullptr) return true;
    bool drawn = false;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
      drawn = drawn || (cursor->pixels[i] >> 24) != 0;
    }
    XFree(cursor);
    return drawn;
  }

  // Every pixel of the screen, row by row, as the X server holds them; empty where the
  // screen cannot be read.
  std::vector<unsigned long> Whole() {
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(width()),
                  static_cast<unsigned>(height()), AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) pixels.push_back(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return pixels;
  }

  Rgb At(int x, int y) {
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return {-1, -1, -1};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
  }

 private:
  Display* display_;
};

}  // namespace pgw::test
