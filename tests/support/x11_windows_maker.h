// Makes X11 windows for tests: titled, hidden or shown, and inside frames the way a
// window manager reparents its clients.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace pgw::test {

// Fails the test when there is no X display to work on.
inline bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

class X11WindowsMaker {
 public:
  X11WindowsMaker() : display_(XOpenDisplay(nullptr)) {}
  ~X11WindowsMaker() {
    if (display_ == nullptr) return;
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) XDestroyWindow(display_, *it);
    XCloseDisplay(display_);
  }
  X11WindowsMaker(const X11WindowsMaker&) = delete;
  X11WindowsMaker& operator=(const X11WindowsMaker&) = delete;

  bool ok() const { return display_ != nullptr; }
  Window root() const { return DefaultRootWindow(display_); }

  // A window inside `parent` at (x, y), untitled until Title or NetTitle names it.
  Window Make(Window parent, int x = 0, int y = 0, int width = 100, int height = 100) {
    Window window = XCreateSimpleWindow(display_, parent, x, y, width, height, 0, 0, 0);
    made_.push_back(window);
    return window;
  }
  void Title(Window window, const std::string& title) {
    XStoreName(display_, window, title.c_str());
  }
  // Only _NET_WM_NAME, in UTF-8, as many toolkits set it.
  void NetTitle(Window window, const std::string& title) {
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
  }
  void Show(Window window) { XMapRaised(display_, window); }
  // A text property of `window`, as XScreenSaver marks its daemon's window.
  void TextProperty(Window window, const char* name, const std::string& value) {
    XChangeProperty(display_, window, XInternAtom(display_, name, False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
    XSync(display_, False);
  }
  // Sets a property of 32-bit items on the root window, as XScreenSaver keeps its
  // state; `items` names atoms by their names, or numbers ("0").
  void RootStatus(const char* property, const std::vector<std::string>& items) {
    std::vector<long> values;
    for (const std::string& item : items) {
      values.push_back(std::isdigit(static_cast<unsigned char>(item[0]))
                           ? std::stol(item)
                           : static_cast<long>(XInternAtom(display_, item.c_str(), False)));
    }
    XChangeProperty(display_, root(), XInternAtom(display_, property, False), XA_INTEGER, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XSync(display_, False);
  }
  void RemoveRootProperty(const char* property) {
    XDeleteProperty(display_, root(), XInternAtom(display_, property, False));
    XSync(display_, False);
  }
  // Makes sure the server has done everything asked so far.
  void Sync() { XSync(display_, False); }

 private:
  Display* display_;
  std::vector<Window> made_;
};

}  // namespace pgw::test
