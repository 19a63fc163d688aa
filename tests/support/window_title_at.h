// The title of the window a person sees at a point of the X display: the top-level
// window there, or the client window inside a window manager's frame there.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace pgw::test {

namespace window_title_at_detail {

// Windows may vanish while they are looked at; that ends no test.
inline int IgnoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

// A text property of `window`; empty when it is missing.
inline std::string TextProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display, window, property, 0, 1 << 18, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      format == 8 && data != nullptr) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return text;
}

}  // namespace window_title_at_detail

// _NET_WM_NAME, or WM_NAME where that is empty, of the first titled window on the way
// down from the root at (x, y), at most three levels deep (a frame, a wrapper, the
// client). Empty when no window there has a title, or there is no display.
inline std::string WindowTitleAt(int x, int y) {
  using namespace window_title_at_detail;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};
  const XErrorHandler previous = XSetErrorHandler(IgnoreXErrors);
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Window root = DefaultRootWindow(display);
  std::string title;
  Window window = root;
  for (int depth = 0; depth < 3 && title.empty(); ++depth) {
    int inX = 0;
    int inY = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, root, window, x, y, &inX, &inY, &child) || child == None) {
      break;
    }
    window = child;
    title = TextProperty(display, window, netWmName);
    if (title.empty()) title = TextProperty(display, window, XA_WM_NAME);
  }
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return title;
}

}  // namespace pgw::test
