#include "saver/utilities/session_lock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QProcess>
#include <QTimer>
#include <memory>

namespace pgw {
namespace {

struct LockCommand {
  const char* program;
  QStringList arguments;
};

const std::vector<LockCommand>& LockCommands() {
  static const std::vector<LockCommand> commands = {
      {"loginctl", {QStringLiteral("lock-session")}},
      {"xdg-screensaver", {QStringLiteral("lock")}},
  };
  return commands;
}

// Where a locker shows that it holds the session: the screen savers' GetActive, and
// logind's LockedHint on this program's session (set by the lockers of some desktops).
struct HeldQuestion {
  QDBusConnection::BusType bus;
  const char* service;
  const char* path;
  const char* interface;
  const char* method;
  QVariantList arguments;
};

const std::vector<HeldQuestion>& HeldQuestions() {
  static const std::vector<HeldQuestion> questions = {
      {QDBusConnection::SessionBus,
       "org.freedesktop.ScreenSaver",
       "/org/freedesktop/ScreenSaver",
       "org.freedesktop.ScreenSaver",
       "GetActive",
       {}},
      {QDBusConnection::SessionBus,
       "org.mate.ScreenSaver",
       "/org/mate/ScreenSaver",
       "org.mate.ScreenSaver",
       "GetActive",
       {}},
      {QDBusConnection::SessionBus,
       "org.xfce.ScreenSaver",
       "/org/xfce/ScreenSaver",
       "org.xfce.ScreenSaver",
       "GetActive",
       {}},
      {QDBusConnection::SystemBus,
       "org.freedesktop.login1",
       "/org/freedesktop/login1/session/auto",
       "org.freedesktop.DBus.Properties",
       "Get",
       {QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("LockedHint")}},
  };
  return questions;
}

// How many times, a quarter second apart, a locker is looked for after a lock request
// was taken; without one, the next way to lock is tried.
constexpr int kConfirmLooks = 12;
constexpr int kConfirmPauseMs = 250;

// Whether a reply says yes: a boolean, or a property holding one.
bool SaysYes(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  QVariant answer = reply.arguments().first();
  if (answer.canConvert<QDBusVariant>()) answer = answer.value<QDBusVariant>().variant();
  return answer.typeId() == QMetaType::Bool && answer.toBool();
}

}  // namespace

DesktopSessionLock::DesktopSessionLock(std::function<bool()> lockedByXScreenSaver)
    : lockedByXScreenSaver_(std::move(lockedByXScreenSaver)) {}

void DesktopSessionLock::Lock(std::function<void(bool locked)> done) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    TryCommand(0, std::move(done));
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
      QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Lock"));
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, watcher, done = std::move(done)]() mutable {
            const bool taken = !watcher->isError();
            watcher->deleteLater();
            Next(taken, 0, std::move(done));
          });
}

void DesktopSessionLock::TryCommand(std::size_t index, std::function<void(bool)> done) {
  if (index >= LockCommands().size()) {
    done(false);
    return;
  }
  auto* process = new QProcess(this);
  auto next = [this, process, index, done](bool taken) {
    process->deleteLater();
    Next(taken, index + 1, done);
  };
  connect(process, &QProcess::finished, this, [next](int code, QProcess::ExitStatus status) {
    next(status == QProcess::NormalExit && code == 0);
  });
  connect(process, &QProcess::errorOccurred, this, [next](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) next(false);
  });
  process->start(QString::fromLatin1(LockCommands()[index].program),
                 LockCommands()[index].arguments);
}

void DesktopSessionLock::Next(bool taken, std::size_t command, std::function<void(bool)> done) {
  if (!taken) {
    TryCommand(command, std::move(done));
    return;
  }
  Confirm(kConfirmLooks, [this, command, done](bool held) {
    if (held) {
      done(true);
    } else {
      TryCommand(command, done);
    }
  });
}

void DesktopSessionLock::Confirm(int looks, std::function<void(bool)> done) {
  AskHeld([this, looks, done = std::move(done)](bool held) mutable {
    if (held || looks <= 1) {
      done(held);
      return;
    }
    QTimer::singleShot(kConfirmPauseMs, this, [this, looks, done = std::move(done)]() mutable {
      Confirm(looks - 1, std::move(done));
    });
  });
}

void DesktopSessionLock::AskHeld(std::function<void(bool held)> answer) {
  if (lockedByXScreenSaver_ && lockedByXScreenSaver_()) {
    answer(true);
    return;
  }
  struct Asking {
    std::size_t unanswered;
    bool held = false;
    std::function<void(bool)> answer;
  };
  // The questions for buses this program is connected to; a call on a bus it is not
  // connected to would never be answered.
  std::vector<std::pair<QDBusConnection, const HeldQuestion*>> questions;
  for (const HeldQuestion& question : HeldQuestions()) {
    QDBusConnection bus = question.bus == QDBusConnection::SessionBus
                              ? QDBusConnection::sessionBus()
                              : QDBusConnection::systemBus();
    if (bus.isConnected()) questions.emplace_back(bus, &question);
  }
  if (questions.empty()) {
    answer(false);
    return;
  }
  auto asking = std::make_shared<Asking>(Asking{questions.size(), false, std::move(answer)});
  for (auto& [bus, asked] : questions) {
    const HeldQuestion& question = *asked;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(question.service), QString::fromLatin1(question.path),
        QString::fromLatin1(question.interface), QString::fromLatin1(question.method));
    call.setArguments(question.arguments);
    // Asking must not start a screen saver that is not running.
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 1000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, asking] {
      asking->held = asking->held || SaysYes(watcher->reply());
      watcher->deleteLater();
      if (--asking->unanswered == 0) asking->answer(asking->held);
    });
  }
}

}  // namespace pgw
