// The windows of the X11 desktop, seen through their own connection to the display.
#pragma once

#include <QRect>
#include <optional>
#include <string_view>
#include <vector>

#include "saver/utilities/lock_signs.h"
#include "saver/utilities/window_probe.h"
#include "saver/utilities/window_stack.h"

typedef struct _XDisplay Display;

namespace pgw {

class X11Windows : public WindowProbe, public WindowStack {
 public:
  // Connects to the display named by DISPLAY; without one, no window is ever found.
  X11Windows();
  ~X11Windows() override;
  X11Windows(const X11Windows&) = delete;
  X11Windows& operator=(const X11Windows&) = delete;

  bool connected() const { return display_ != nullptr; }

  // Top-level windows, mapped or not, and the client windows inside window-manager
  // frames; the title is _NET_WM_NAME, or WM_NAME where that is missing.
  bool HasWindowTitled(std::string_view caption) override;

  // The root window of the default screen; 0 without a display.
  unsigned long ScreenRoot();
  // The place of `window` in its parent, in pixels; nothing when there is no such window.
  std::optional<QRect> GeometryOf(unsigned long window);
  // The place of `window` on the desktop (in the root window), in pixels; nothing when
  // there is no such window.
  std::optional<QRect> DesktopPlaceOf(unsigned long window);
  // Puts `window` inside `parent` at `place` in it; false when the server refused.
  bool Reparent(unsigned long window, unsigned long parent, QPoint place = {});
  // Maps `window` where it is not mapped; whether it had to.
  bool MapIfUnmapped(unsigned long window);
  // XScreenSaver's state on the root window, where there is one (left there by a daemon
  // that may have ended since).
  std::optional<XScreenSaverStatus> XScreenSaverState();
  // Whether XScreenSaver's daemon runs on the display: its window, a child of the root,
  // carries _SCREENSAVER_VERSION.
  bool XScreenSaverRuns();
  // Compares the children of the root (window-manager frames, or the windows themselves)
  // that hold `window` and the others: a viewable one above it that overlaps it covers it.
  bool Covered(unsigned long window, const std::vector<unsigned long>& own) override;

 private:
  Display* display_ = nullptr;
  unsigned long netWmName_ = 0;  // the atom _NET_WM_NAME
};

}  // namespace pgw
