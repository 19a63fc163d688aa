#include "saver/utilities/session_lock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QStandardPaths>
#include <QTimer>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "launcher/session_saver.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/lock_signs.h"
#include "saver/utilities/root_property_watch.h"
#include "saver/utilities/run_and_read.h"
#include "saver/utilities/x11_windows.h"

namespace pgw {
namespace {

// How long a locker has to show that it holds the session once a way took the request,
// and how often the signs are looked at meanwhile besides the lockers' own announcements.
constexpr int kConfirmMs = 3000;
constexpr int kLookEveryMs = 250;
// How long the screen saver may take to answer a lock request, and anyone a question.
constexpr int kLockCallMs = 5000;
constexpr int kQuestionMs = 1000;

// The freedesktop screen saver, the first way to lock.
constexpr std::string_view kScreenSaverService = "org.freedesktop.ScreenSaver";

struct LockCommand {
  const char* program;
  QStringList arguments;
};

// The ways to lock after the screen saver.
const std::vector<LockCommand>& LockCommands() {
  static const std::vector<LockCommand> commands = {
      {"loginctl", {QStringLiteral("lock-session")}},
      {"xdg-screensaver", {QStringLiteral("lock")}},
  };
  return commands;
}

// logind, and the session this program runs in, whose LockedHint the lockers of GNOME and
// KDE turn on while they hold it.
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kOwnSession = QStringLiteral("/org/freedesktop/login1/session/auto");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The screen savers whose being active says that they lock, where their setting says so.
const std::vector<const SessionSaver*>& LockingSavers() {
  static const std::vector<const SessionSaver*> savers = {&MateSaver(), &XfceSaver()};
  return savers;
}

// The object a screen saver serves under its bus name: "/org/mate/ScreenSaver" for
// "org.mate.ScreenSaver".
QString ObjectPathOf(std::string_view busName) {
  return QLatin1Char('/') + LocalText(busName).replace(QLatin1Char('.'), QLatin1Char('/'));
}

// Whether a reply says yes: a boolean, or a property holding one.
bool SaysYes(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  QVariant answer = reply.arguments().first();
  if (answer.canConvert<QDBusVariant>()) answer = answer.value<QDBusVariant>().variant();
  return answer.typeId() == QMetaType::Bool && answer.toBool();
}

// One lock of the session, from the request to `done`: the ways in turn and, once one
// took the request, a look at the signs of a lock whenever a locker announces a change
// and a few times a second, until one shows or the time is up. It goes once done.
class LockAttempt : public QObject {
 public:
  LockAttempt(QObject* parent, X11Windows& windows, LockProgress progress)
      : QObject(parent), windows_(windows), progress_(std::move(progress)) {
    lookSoon_.setSingleShot(true);
    lookSoon_.setInterval(0);
    confirmEnd_.setSingleShot(true);
    connect(&lookSoon_, &QTimer::timeout, this, &LockAttempt::Look);
    connect(&lookEvery_, &QTimer::timeout, this, &LockAttempt::Look);
    connect(&confirmEnd_, &QTimer::timeout, this, &LockAttempt::NotHeld);
  }

  void Start() {
    signs_.requestedAt = std::time(nullptr);
    // The lockers' announcements: each brings a look soon. Qt delivers them to slots only:
    // the single-shot timer's start() is one.
    QDBusConnection session = QDBusConnection::sessionBus();
    for (const SessionSaver* saver : LockingSavers()) {
      const QString service = LocalText(saver->busName);
      session.connect(service, ObjectPathOf(saver->busName), service,
                      QStringLiteral("ActiveChanged"), &lookSoon_, SLOT(start()));
    }
    // logind announces a session's LockedHint on the session's own object, whatever path
    // this program asks it by.
    QDBusConnection::systemBus().connect(kLogindService, QString(), kPropertiesInterface,
                                         QStringLiteral("PropertiesChanged"), {kSessionInterface},
                                         QString(), &lookSoon_, SLOT(start()));
    xscreensaverWatch_ =
        std::make_unique<RootPropertyWatch>("_SCREENSAVER_STATUS", [this] { lookSoon_.start(); });
    // A LockedHint already on as the request goes out was left by a locker before it.
    AskLockedHint([this](bool on) {
      signs_.lockedHintBefore = on;
      TryWay(0);
    });
  }

 private:
  // The ways: 0 the screen saver over D-Bus, then each lock command; past the last, no
  // lock holds.
  void TryWay(std::size_t way) {
    if (finished_) return;
    if (way == 0) {
      RequestOverBus();
    } else if (way <= LockCommands().size()) {
      RunLockCommand(way);
    } else {
      Finish(false);
    }
  }

  void RequestOverBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
      TryWay(1);
      return;
    }
    const QString service = LocalText(kScreenSaverService);
    const QDBusMessage call = QDBusMessage::createMethodCall(
        service, ObjectPathOf(kScreenSaverService), service, QStringLiteral("Lock"));
    // Without a screen saver on the bus, the bus answers at once that there is none.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kLockCallMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
      watcher->deleteLater();
      if (watcher->isError()) {
        TryWay(1);
      } else {
        Taken(0);
      }
    });
  }

  void RunLockCommand(std::size_t way) {
    const LockCommand& command = LockCommands()[way - 1];
    const QString program = QString::fromLatin1(command.program);
    if (QStandardPaths::findExecutable(program).isEmpty()) {
      TryWay(way + 1);
      return;
    }
    RunAndRead(QStringList{program} + command.arguments, this,
               [this, way](std::optional<int> code, const QByteArray&) {
                 if (code == 0) {
                   Taken(way);
                 } else {
                   TryWay(way + 1);
                 }
               });
  }

  void Taken(std::size_t way) {
    if (finished_) return;
    way_ = way;
    confirming_ = true;
    progress_.taken();
    confirmEnd_.start(kConfirmMs);
    lookEvery_.start(kLookEveryMs);
    Look();
  }

  void NotHeld() {
    if (finished_) return;
    confirming_ = false;
    lookEvery_.stop();
    progress_.notHeld();
    TryWay(way_ + 1);
  }

  // Looks at every sign at once; one look at a time, and one more after it where a
  // locker announced a change meanwhile.
  void Look() {
    if (finished_ || !confirming_) return;
    if (looking_) {
      lookAgain_ = true;
      return;
    }
    looking_ = true;
    struct Looking {
      int unanswered = 1;  // the look itself, until every question is out
      LockSigns signs;
    };
    auto looking = std::make_shared<Looking>();
    looking->signs = signs_;
    looking->signs.xscreensaverRuns = windows_.XScreenSaverRuns();
    looking->signs.xscreensaver = windows_.XScreenSaverState();
    const auto answered = [this, looking] {
      if (--looking->unanswered == 0) LookedAt(looking->signs);
    };
    ++looking->unanswered;
    AskLockedHint([looking, answered](bool on) {
      looking->signs.lockedHint = on;
      answered();
    });
    for (const SessionSaver* saver : LockingSavers()) {
      ++looking->unanswered;
      AskActive(*saver, [this, saver, looking, answered](bool active) {
        if (!active) {
          answered();
          return;
        }
        AskLocksWhenAsked(*saver, [looking, answered](bool locks) {
          looking->signs.lockingSaverActive = looking->signs.lockingSaverActive || locks;
          answered();
        });
      });
    }
    answered();
  }

  void LookedAt(const LockSigns& signs) {
    looking_ = false;
    if (finished_) return;
    if (SessionHeld(signs)) {
      Finish(true);
    } else if (lookAgain_) {
      lookAgain_ = false;
      Look();
    }
  }

  void Finish(bool locked) {
    finished_ = true;
    lookSoon_.stop();
    lookEvery_.stop();
    confirmEnd_.stop();
    xscreensaverWatch_.reset();
    progress_.done(locked);
    deleteLater();
  }

  // Asks `service` at its object for a yes or no; `answer` gets no for no answer. Asking
  // never starts a service that is not running.
  void Ask(const QDBusConnection& bus, const QString& service, const QString& path,
           const QString& interface, const QString& method, const QVariantList& arguments,
           std::function<void(bool)> answer) {
    if (!bus.isConnected()) {
      answer(false);
      return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kQuestionMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [watcher, answer = std::move(answer)] {
              watcher->deleteLater();
              answer(SaysYes(watcher->reply()));
            });
  }

  void AskLockedHint(std::function<void(bool)> answer) {
    Ask(QDBusConnection::systemBus(), kLogindService, kOwnSession, kPropertiesInterface,
        QStringLiteral("Get"), {kSessionInterface, QStringLiteral("LockedHint")},
        std::move(answer));
  }

  void AskActive(const SessionSaver& saver, std::function<void(bool)> answer) {
    const QString service = LocalText(saver.busName);
    Ask(QDBusConnection::sessionBus(), service, ObjectPathOf(saver.busName), service,
        QStringLiteral("GetActive"), {}, std::move(answer));
  }

  // Whether `saver` locks when asked, by its own setting, read once for the attempt.
  void AskLocksWhenAsked(const SessionSaver& saver, std::function<void(bool)> answer) {
    if (const auto known = locksWhenAsked_.find(&saver); known != locksWhenAsked_.end()) {
      answer(known->second);
      return;
    }
    QStringList command;
    for (const std::string& word : saver.lockSetting) command << LocalText(word);
    RunAndRead(
        command, this, [this, &saver, answer](std::optional<int> code, const QByteArray& printed) {
          // A tool that did not run says nothing; where it printed no value, the saver's
          // rule tells what that means.
          const bool locks =
              code && saver.locksWhenAsked(*code == 0 ? ParseBooleanSetting(printed.toStdString())
                                                      : std::nullopt);
          locksWhenAsked_[&saver] = locks;
          answer(locks);
        });
  }

  X11Windows& windows_;
  LockProgress progress_;
  LockSigns signs_;      // the time of the request and the LockedHint before it
  std::size_t way_ = 0;  // the way whose request was taken last
  bool confirming_ = false;
  bool looking_ = false;
  bool lookAgain_ = false;
  bool finished_ = false;
  std::map<const SessionSaver*, bool> locksWhenAsked_;
  QTimer lookSoon_;
  QTimer lookEvery_;
  QTimer confirmEnd_;
  std::unique_ptr<RootPropertyWatch> xscreensaverWatch_;
};

}  // namespace

DesktopSessionLock::DesktopSessionLock(X11Windows& windows) : windows_(windows) {}

void DesktopSessionLock::Lock(LockProgress progress) {
  // The caller hears of it from the event loop, never from within this call.
  auto* attempt = new LockAttempt(this, windows_, std::move(progress));
  QTimer::singleShot(0, attempt, [attempt] { attempt->Start(); });
}

}  // namespace pgw
