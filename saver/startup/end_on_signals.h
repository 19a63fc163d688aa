// Ends the program the ordinary way when it is asked to stop, as XScreenSaver asks its
// screen savers (SIGTERM), and as a terminal does (SIGINT, SIGHUP).
#pragma once

#include <QSocketNotifier>

namespace pgw {

class EndOnSignals {
 public:
  // From now on, each of the three signals ends the event loop with exit code 0, so that
  // the windows and the browser engine close as at any other end.
  EndOnSignals();
  ~EndOnSignals();
  EndOnSignals(const EndOnSignals&) = delete;
  EndOnSignals& operator=(const EndOnSignals&) = delete;

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pgw
