#include "guard/show_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "saver/texts.h"
#include "saver/utilities/local_text.h"

namespace pgw {
namespace {

// How often the guard asks the show whether it answers, and looks at its memory.
constexpr int kWatchMs = 1000;
// After this many answers in a row the show has run well: the next pause starts short.
constexpr int kAnswersOfAGoodRun = 10;
// How long an ended show is given to go by itself before it is killed.
constexpr int kEndingMs = 3000;
// Where the show finds its end of the channel.
constexpr int kShowChannelFd = 3;

QString SwitchArgument(std::string_view name) {
  return QLatin1Char('-') + LocalText(name);
}

}  // namespace

ShowProcess::ShowProcess(std::string saver, unsigned long window,
                         std::function<void(bool)> transitionPlaying)
    : saver_(std::move(saver)), window_(window), transitionPlaying_(std::move(transitionPlaying)) {
  clock_.start();
  connect(&watchTimer_, &QTimer::timeout, this, &ShowProcess::WatchTick);
  restart_.setSingleShot(true);
  connect(&restart_, &QTimer::timeout, this, &ShowProcess::Launch);
}

ShowProcess::~ShowProcess() {
  restart_.stop();
  watchTimer_.stop();
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->disconnect(this);
    process_->terminate();
    if (!process_->waitForFinished(kEndingMs)) {
      process_->kill();
      process_->waitForFinished(kEndingMs);
    }
  }
  CloseChannel();
}

void ShowProcess::Start() {
  Launch();
  watchTimer_.start(kWatchMs);
}

pid_t ShowProcess::Pid() const {
  return process_ && process_->state() == QProcess::Running
             ? static_cast<pid_t>(process_->processId())
             : 0;
}

void ShowProcess::Launch() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
    Gone();
    return;
  }
  channel_ = ends[0];
  const int showEnd = ends[1];
  notifier_ = std::make_unique<QSocketNotifier>(channel_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &ShowProcess::Read);
  heard_.clear();
  answers_ = 0;
  watch_.Answered();

  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  process_->setInputChannelMode(QProcess::ForwardedInputChannel);
  process_->setProgram(LocalText(saver_));
  process_->setArguments({SwitchArgument(texts::kGuardWindowSwitch), QString::number(window_),
                          SwitchArgument(texts::kGuardChannelSwitch),
                          QString::number(kShowChannelFd)});
  process_->setChildProcessModifier([showEnd] {
    // The show's end of the channel at a number the show is told; the guard's end stays
    // behind (it closes on exec). With the guard gone, so is the show.
    if (showEnd == kShowChannelFd) {
      ::fcntl(showEnd, F_SETFD, 0);
    } else {
      ::dup2(showEnd, kShowChannelFd);
    }
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  });
  connect(process_.get(), &QProcess::finished, this, [this] { Gone(); });
  connect(process_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) Gone();
  });
  process_->start();
  ::close(showEnd);
}

void ShowProcess::Read() {
  char buffer[256];
  const ssize_t got = ::read(channel_, buffer, sizeof buffer);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (got <= 0) {
    // The show's end closed: the show is going. Its process's end starts it again.
    notifier_->setEnabled(false);
    return;
  }
  heard_.append(buffer, static_cast<std::size_t>(got));
  for (std::size_t end; (end = heard_.find('\n')) != std::string::npos; heard_.erase(0, end + 1)) {
    const std::string_view line = std::string_view(heard_).substr(0, end);
    if (line == texts::kGuardAnswer) {
      watch_.Answered();
      if (++answers_ == kAnswersOfAGoodRun) pause_.RanWell();
    } else if (line == texts::kTransitionStarted || line == texts::kTransitionEnded) {
      transitionPlaying_(line == texts::kTransitionStarted);
    }
  }
}

void ShowProcess::WatchTick() {
  const pid_t pid = Pid();
  if (pid == 0 || channel_ < 0) return;
  const std::int64_t now = clock_.elapsed();
  switch (watch_.Look(now, ResidentBytes(pid))) {
    case ProcessWatch::Verdict::Healthy:
      break;
    case ProcessWatch::Verdict::Ask: {
      watch_.Asked(now);
      const std::string question = std::string(texts::kGuardQuestion) + '\n';
      (void)!::write(channel_, question.data(), question.size());
      break;
    }
    case ProcessWatch::Verdict::End:
      // A show that hangs or runs away is ended at once; its end starts it again.
      ::kill(pid, SIGKILL);
      break;
  }
}

void ShowProcess::Gone() {
  if (restart_.isActive()) return;
  CloseChannel();
  transitionPlaying_(false);
  if (process_) {
    process_->disconnect(this);
    process_.release()->deleteLater();
  }
  restart_.start(static_cast<int>(pause_.AfterDeathMs()));
}

void ShowProcess::CloseChannel() {
  notifier_.reset();
  if (channel_ >= 0) ::close(channel_);
  channel_ = -1;
}

}  // namespace pgw
