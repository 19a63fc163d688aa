/*
 * Gives X11Windows its own Xlib connection and answers the window questions it is asked from the
 * desktop's window tree. The constructor opens the display and installs an error handler that
 * returns 0, so a failed request on a vanished window does not end the program. Results are
 * instead judged by each call's return value. Every method answers false, 0 or nothing when no
 * display was opened. The helpers in the anonymous namespace read titles, list children and climb
 * to the root's child that holds a window; the title search and the covering test are built on
 * them.
 */
#include "saver/utilities/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "saver/settings/ignoring_case.h"

namespace pgw {
namespace {

// Frames hold their client one or two levels down (some window managers wrap the
// client once more); deeper windows are parts of a program's own window.
constexpr int kFrameDepth = 3;

// Windows may vanish between two requests; that is no reason to end the program.
int IgnoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

// Yields true only for a property stored as 8-bit items, where count is the number of bytes. A
// 32-bit property or a missing one leaves `text` as it was.
bool ReadTextProperty(Display* display, Window window, Atom property, std::string& text) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Lengths are in 32-bit units; 1 MiB is more than any title.
  if (XGetWindowProperty(display, window, property, 0, 1 << 18, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) != Success) {
    return false;
  }
  bool found = type != None && format == 8 && data != nullptr;
  if (found) text.assign(reinterpret_cast<const char*>(data), count);
  if (data != nullptr) XFree(data);
  return found;
}

// Gives an empty title when neither property is readable, because `title` is only assigned on
// success.
std::string TitleOf(Display* display, Atom netWmName, Window window) {
  std::string title;
  if (ReadTextProperty(display, window, netWmName, title)) return title;
  ReadTextProperty(display, window, XA_WM_NAME, title);
  return title;
}

// Gives an empty list when the query fails or the window has no children.
std::vector<Window> ChildrenOf(Display* display, Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> result;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children) {
    result.assign(children, children + count);
  }
  if (children != nullptr) XFree(children);
  return result;
}

// `depth` counts the levels still to search. With kFrameDepth 3, the root's children are checked
// at 3, their children at 2 and grandchildren at 1, where recursion stops.
bool AnyTitled(Display* display, Atom netWmName, Window parent, std::string_view caption,
               int depth) {
  for (Window window : ChildrenOf(display, parent)) {
    if (SameIgnoringCase(TitleOf(display, netWmName, window), caption)) return true;
    if (depth > 1 && AnyTitled(display, netWmName, window, caption, depth - 1)) return true;
  }
  return false;
}

// The child of the root that holds `window`: the window itself, or its window manager's
// frame; None when the window is gone.
Window TopLevelOf(Display* display, Window window) {
  // Climbs one parent per round. A client inside a frame goes client, then frame; the frame's
  // parent is the root, so the frame is returned.
  for (;;) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // Fails once the window is gone; None tells callers there is nothing to compare.
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return None;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == None) return window;
    window = parent;
  }
}

}  // namespace

X11Windows::X11Windows() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return;
  // Xlib keeps one error handler for the whole process, so this applies to every connection.
  XSetErrorHandler(IgnoreXErrors);
  netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
}

X11Windows::~X11Windows() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool X11Windows::HasWindowTitled(std::string_view caption) {
  if (display_ == nullptr) return false;
  return AnyTitled(display_, netWmName_, DefaultRootWindow(display_), caption, kFrameDepth);
}

unsigned long X11Windows::ScreenRoot() {
  return display_ == nullptr ? 0 : DefaultRootWindow(display_);
}

std::optional<QRect> X11Windows::GeometryOf(unsigned long window) {
  if (display_ == nullptr) return std::nullopt;
  Window root = None;
  int x = 0;
  int y = 0;
  unsigned int width = 0;
  unsigned int height = 0;
  unsigned int border = 0;
  unsigned int depth = 0;
  if (XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth) == 0) {
    return std::nullopt;
  }
  return QRect(x, y, static_cast<int>(width), static_cast<int>(height));
}

std::optional<QRect> X11Windows::DesktopPlaceOf(unsigned long window) {
  const std::optional<QRect> place = GeometryOf(window);
  if (!place) return std::nullopt;
  int x = 0;
  int y = 0;
  Window child = None;
  // Gives the window's origin in root coordinates; the size comes from GeometryOf, because
  // translation gives no size.
  if (XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child) ==
      0) {
    return std::nullopt;
  }
  return QRect(QPoint(x, y), place->size());
}

bool X11Windows::Reparent(unsigned long window, unsigned long parent, QPoint place) {
  if (display_ == nullptr) return false;
  XReparentWindow(display_, window, parent, place.x(), place.y());
  // The reparent must reach the server before the parent is queried. Errors are swallowed, so the
  // fresh parent is the only sign of success.
  XSync(display_, False);
  Window root = None;
  Window found = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, window, &root, &found, &children, &count) == 0) return false;
  if (children != nullptr) XFree(children);
  return found == parent;
}

bool X11Windows::MapIfUnmapped(unsigned long window) {
  if (display_ == nullptr) return false;
  XWindowAttributes attributes{};
  // A failed query and an already mapped window both give false, so true means a map request was
  // sent.
  if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
      attributes.map_state != IsUnmapped) {
    return false;
  }
  XMapWindow(display_, window);
  // Sends the request without waiting for the server to process it.
  XFlush(display_);
  return true;
}

std::optional<XScreenSaverStatus> X11Windows::XScreenSaverState() {
  if (display_ == nullptr) return std::nullopt;
  // Looked up only if the atom exists: when it does not, no client has set the property.
  const Atom status = XInternAtom(display_, "_SCREENSAVER_STATUS", True);
  if (status == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<XScreenSaverStatus> state;
  // The state and its time lie in the first three items.
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), status, 0, 3, False, XA_INTEGER,
                         &type, &format, &count, &after, &data) == Success &&
      type == XA_INTEGER && format == 32 && data != nullptr) {
    // Xlib hands 32-bit items over as longs.
    const long* longs = reinterpret_cast<const long*>(data);
    std::vector<std::uint32_t> items;
    // Each item is cut to 32 bits for the parser.
    for (unsigned long i = 0; i < count; ++i) items.push_back(static_cast<std::uint32_t>(longs[i]));
    // Atoms looked up only if they exist, so a name never interned gives None (0).
    const auto atom = [this](const char* name) {
      return static_cast<std::uint32_t>(XInternAtom(display_, name, True));
    };
    state = ParseXScreenSaverStatus(items, atom("LOCK"), atom("AUTH"));
  }
  if (data != nullptr) XFree(data);
  return state;
}

bool X11Windows::Covered(unsigned long window, const std::vector<unsigned long>& own) {
  if (display_ == nullptr) return false;
  const Window top = TopLevelOf(display_, window);
  if (top == None) return false;
  std::vector<Window> ours = {top};
  for (unsigned long other : own) ours.push_back(TopLevelOf(display_, other));
  XWindowAttributes place;
  if (XGetWindowAttributes(display_, top, &place) == 0) return false;
  // `top` is a child of the root, so its x and y are already desktop coordinates.
  const QRect area(place.x, place.y, place.width, place.height);
  // The root's children come from the bottom of the stack to its top.
  const std::vector<Window> stack = ChildrenOf(display_, DefaultRootWindow(display_));
  auto above = std::find(stack.begin(), stack.end(), top);
  if (above == stack.end()) return false;
  // Starts just past `top`, so only windows stacked above it are looked at.
  for (++above; above != stack.end(); ++above) {
    if (std::find(ours.begin(), ours.end(), *above) != ours.end()) continue;
    XWindowAttributes other;
    if (XGetWindowAttributes(display_, *above, &other) == 0) continue;
    // Unmapped and InputOnly windows show nothing, so they cannot cover.
    if (other.map_state == IsViewable && other.c_class == InputOutput &&
        area.intersects(QRect(other.x, other.y, other.width, other.height))) {
      return true;
    }
  }
  return false;
}

bool X11Windows::XScreenSaverRuns() {
  if (display_ == nullptr) return false;
  // A display where no client has interned the atom cannot have the daemon's window carry it.
  const Atom version = XInternAtom(display_, "_SCREENSAVER_VERSION", True);
  if (version == None) return false;
  for (Window window : ChildrenOf(display_, DefaultRootWindow(display_))) {
    std::string said;
    if (ReadTextProperty(display_, window, version, said)) return true;
  }
  return false;
}

}  // namespace pgw
