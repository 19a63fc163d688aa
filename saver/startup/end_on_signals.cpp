/*
 * Turns SIGTERM, SIGINT and SIGHUP into an ordinary end of the Qt event loop through a pipe held
 * at file scope. The handler only writes one byte. A socket notifier on the read end then drains
 * the pipe and exits the loop from the main thread.
 */
#include "saver/startup/end_on_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <array>
#include <cerrno>

namespace pgw {
namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe from the signal handler to the event loop: a handler may do little more than
// write().
int signalPipe[2] = {-1, -1};

// Restores errno so the interrupted code sees its own. A failed write on the full nonblocking pipe
// is ignored, because a byte already waiting ends the loop just as well.
void NoteSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

EndOnSignals::EndOnSignals() {
  // Without a pipe, nothing is installed and notifier_ stays null, so the signals keep their
  // default action and the destructor does nothing.
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_, &QSocketNotifier::activated, [] {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kEndingSignals) ::sigaction(signal, &action, nullptr);
}

EndOnSignals::~EndOnSignals() {
  if (notifier_ == nullptr) return;
  // Default actions come back before the pipe closes, so a late signal cannot write to a closed
  // descriptor.
  for (int signal : kEndingSignals) ::signal(signal, SIG_DFL);
  delete notifier_;
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace pgw
