// The show as the guard runs it: Pagewheel.scr drawing into the guard's window, a child
// process with a channel to the guard. A show that ends, stops answering for a while or
// grows past its memory bound is ended and started again after growing pauses; the
// guard's window covers the screen meanwhile.
#pragma once

#include <sys/types.h>

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "saver/show/process_watch.h"

namespace pgw {

class ShowProcess : public QObject {
 public:
  // `saver`: the path of Pagewheel.scr; `window`: the window it draws into.
  // `transitionPlaying` hears when the show's transitions start and end.
  ShowProcess(std::string saver, unsigned long window, std::function<void(bool)> transitionPlaying);
  // Ends the show.
  ~ShowProcess() override;
  ShowProcess(const ShowProcess&) = delete;
  ShowProcess& operator=(const ShowProcess&) = delete;

  void Start();
  // The show's process while it runs; 0 between two runs.
  pid_t Pid() const;

 private:
  void Launch();
  void Read();
  void WatchTick();
  // The show is gone, or has been ended: it starts again after a pause.
  void Gone();
  void CloseChannel();

  std::string saver_;
  unsigned long window_;
  std::function<void(bool)> transitionPlaying_;
  std::unique_ptr<QProcess> process_;
  int channel_ = -1;  // the guard's end of the channel
  std::unique_ptr<QSocketNotifier> notifier_;
  std::string heard_;  // what came after the last whole line
  ProcessWatch watch_;
  RestartPause pause_;
  int answers_ = 0;  // answers since the show last started
  QElapsedTimer clock_;
  QTimer watchTimer_;
  QTimer restart_;
};

}  // namespace pgw
