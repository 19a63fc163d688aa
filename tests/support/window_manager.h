// A real window manager (Debian's openbox) on a display of a test's own.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace pgw::test {

// Whether a window manager has taken the display: it names itself on the root window.
inline bool WindowManagerRuns() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const bool named =
      XGetWindowProperty(display, DefaultRootWindow(display),
                         XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      count == 1;
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
  return named;
}

// The command that starts openbox on DISPLAY with its own defaults: its settings come
// from `folder`, which holds none.
inline std::vector<std::string> OpenboxCommand(const TempFolder& folder) {
  return {"env", "HOME=" + folder.path(), "XDG_CONFIG_HOME=" + folder.File("config"), "openbox",
          "--sm-disable"};
}

// The command that starts MATE's window manager, marco, on DISPLAY with its defaults: its
// settings in memory, its home `folder`, and no compositing (Xvfb has none to give).
inline std::vector<std::string> MarcoCommand(const TempFolder& folder) {
  return {"env",
          "HOME=" + folder.path(),
          "XDG_CONFIG_HOME=" + folder.File("config"),
          "GSETTINGS_BACKEND=memory",
          "marco",
          "--no-composite"};
}

}  // namespace pgw::test
