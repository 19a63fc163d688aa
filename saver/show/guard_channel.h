// The show's end of its channel to the guard that started it: the guard asks now and then
// whether the show still answers, and hears when a transition starts and ends (a click on
// the frozen picture asks for the password). Once the guard is gone, the show ends.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <string>
#include <string_view>

namespace pgw {

class GuardChannel : public QObject {
 public:
  // `fd`: the show's end of the socket the guard handed over.
  explicit GuardChannel(int fd);
  ~GuardChannel() override;
  GuardChannel(const GuardChannel&) = delete;
  GuardChannel& operator=(const GuardChannel&) = delete;

  void TransitionPlaying(bool playing);

 private:
  void Read();
  void Say(std::string_view line);

  int fd_;
  QSocketNotifier notifier_;
  std::string heard_;  // what came after the last whole line
};

}  // namespace pgw
