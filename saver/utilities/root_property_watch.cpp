/*
 * Opens its own X connection, asks it for the root window's property events, and lets a Qt socket
 * notifier call ReadEvents whenever that connection has data.
 */
#include "saver/utilities/root_property_watch.h"

#include <X11/Xlib.h>

namespace pgw {

RootPropertyWatch::RootPropertyWatch(const char* name, std::function<void()> changed)
    : display_(XOpenDisplay(nullptr)), changed_(std::move(changed)) {
  if (display_ == nullptr) return;
  property_ = XInternAtom(display_, name, False);
  // Many clients may listen to the root's property changes; it takes nothing from others.
  XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
  // Sends the event selection to the server before the notifier starts watching the socket.
  XFlush(display_);
  notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
}

RootPropertyWatch::~RootPropertyWatch() {
  // The notifier goes first, before the connection it watches is closed.
  notifier_.reset();
  if (display_ != nullptr) XCloseDisplay(display_);
}

void RootPropertyWatch::ReadEvents() {
  bool seen = false;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    seen = seen || (event.type == PropertyNotify && event.xproperty.atom == property_);
  }
  if (seen) changed_();
}

}  // namespace pgw
