// Changes of a property of the X display's root window, told as they come.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

typedef struct _XDisplay Display;

namespace pgw {

// Calls `changed` each time the root window's property `name` is set or removed. It
// listens on a connection to the display of its own, which the event loop watches; without
// a display it never calls.
class RootPropertyWatch {
 public:
  RootPropertyWatch(const char* name, std::function<void()> changed);
  ~RootPropertyWatch();
  RootPropertyWatch(const RootPropertyWatch&) = delete;
  RootPropertyWatch& operator=(const RootPropertyWatch&) = delete;

 private:
  // Takes every event the display has sent, and tells once if the property was among them.
  void ReadEvents();

  Display* display_ = nullptr;
  unsigned long property_ = 0;
  std::function<void()> changed_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace pgw
