#include "saver/show/guard_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>

#include "saver/texts.h"

namespace pgw {

GuardChannel::GuardChannel(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read) {
  // A guard that does not read never holds the show up: what it does not take is dropped.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
  connect(&notifier_, &QSocketNotifier::activated, this, &GuardChannel::Read);
}

GuardChannel::~GuardChannel() {
  ::close(fd_);
}

void GuardChannel::TransitionPlaying(bool playing) {
  Say(playing ? texts::kTransitionStarted : texts::kTransitionEnded);
}

void GuardChannel::Read() {
  char buffer[256];
  const ssize_t got = ::read(fd_, buffer, sizeof buffer);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (got <= 0) {
    // The guard has gone, and with it the screen the show drew on.
    notifier_.setEnabled(false);
    QCoreApplication::exit(0);
    return;
  }
  heard_.append(buffer, static_cast<std::size_t>(got));
  for (std::size_t end; (end = heard_.find('\n')) != std::string::npos; heard_.erase(0, end + 1)) {
    // The answer comes from the event loop: a show that hangs cannot give it.
    if (std::string_view(heard_).substr(0, end) == texts::kGuardQuestion) Say(texts::kGuardAnswer);
  }
}

void GuardChannel::Say(std::string_view line) {
  std::string text(line);
  text += '\n';
  // A line too long for the socket's room now is dropped whole or in part; the guard
  // reads lines and skips what it does not know.
  (void)!::write(fd_, text.data(), text.size());
}

}  // namespace pgw
