// A freedesktop screen saver for tests, on the session bus: it takes Lock and answers
// GetActive, announcing each change with ActiveChanged. What Lock does:
//   (nothing)                  takes the request and never locks;
//   --locks                    locks as a real locker does: it takes the keyboard and the
//                              pointer of the X display, trying again and again for a while
//                              (the program that asked may still hold them), and once it
//                              holds both it is active and turns logind's LockedHint on;
//   --active-without-locking   turns active at once and does nothing more.
// Further options:
//   --also NAME                answers as the screen saver NAME too (org.mate.ScreenSaver,
//                              org.xfce.ScreenSaver), at its own object: GetActive and
//                              ActiveChanged;
//   --logind                   serves logind's sessions on the system bus (the one
//                              DBUS_SYSTEM_BUS_ADDRESS names): their LockedHint, announced
//                              from the session's own object;
//   --hint-left-on             with it, LockedHint is on from the start, as a locker that
//                              went away leaves it.
// It says "ready" on a line when it is on the buses.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

// Xlib's macros (None, Bool) clash with Qt's names: it comes after Qt.
#include <X11/Xlib.h>

namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kSessions = QStringLiteral("/org/freedesktop/login1/session");
// The object logind announces the session's changes from, whatever path it is asked by.
const QString kSession = QStringLiteral("/org/freedesktop/login1/session/c1");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// How long --locks keeps trying to take the keyboard and the pointer.
constexpr int kGrabTries = 200;
constexpr int kGrabPauseMs = 50;

enum class OnLock { Nothing, Locks, TurnsActive };

// logind's sessions: LockedHint alone.
class FakeLogind : public QDBusVirtualObject {
 public:
  explicit FakeLogind(bool hintOn) : hint_(hintOn) {}

  void LockedHint(bool on) {
    hint_ = on;
    QDBusMessage changed =
        QDBusMessage::createSignal(kSession, kProperties, QStringLiteral("PropertiesChanged"));
    changed << kSessionInterface << QVariantMap{{QStringLiteral("LockedHint"), on}}
            << QStringList();
    QDBusConnection::systemBus().send(changed);
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QVariantList arguments = message.arguments();
    if (message.interface() == kProperties && message.member() == QLatin1String("Get") &&
        arguments.size() == 2 && arguments[0].toString() == kSessionInterface &&
        arguments[1].toString() == QLatin1String("LockedHint")) {
      connection.send(message.createReply(QVariant::fromValue(QDBusVariant(hint_))));
      return true;
    }
    return false;
  }
  QString introspect(const QString&) const override { return {}; }

 private:
  bool hint_;
};

// The screen saver's state, shared by every name it answers as.
class FakeScreenSaver {
 public:
  FakeScreenSaver(OnLock onLock, FakeLogind* logind) : onLock_(onLock), logind_(logind) {}

  // Serves `service` at its own object: "/org/mate/ScreenSaver" for "org.mate.ScreenSaver".
  bool Serve(const QString& service) {
    QString path = QLatin1Char('/') + service;
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    objects_.push_back(std::make_unique<Object>(*this, path, service));
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.registerVirtualObject(path, objects_.back().get()) && bus.registerService(service);
  }

 private:
  class Object : public QDBusVirtualObject {
   public:
    Object(FakeScreenSaver& saver, QString path, QString interface)
        : saver_(saver), path_(std::move(path)), interface_(std::move(interface)) {}

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
      if (message.member() == QLatin1String("Lock")) {
        connection.send(message.createReply());
        saver_.Lock();
        return true;
      }
      if (message.member() == QLatin1String("GetActive")) {
        connection.send(message.createReply(QVariant(saver_.active_)));
        return true;
      }
      return false;
    }
    QString introspect(const QString&) const override { return {}; }

    void AnnounceActive(bool active) const {
      QDBusMessage changed =
          QDBusMessage::createSignal(path_, interface_, QStringLiteral("ActiveChanged"));
      changed << active;
      QDBusConnection::sessionBus().send(changed);
    }

   private:
    FakeScreenSaver& saver_;
    QString path_;
    QString interface_;
  };

  void Lock() {
    switch (onLock_) {
      case OnLock::Nothing:
        break;
      case OnLock::TurnsActive:
        TurnActive();
        break;
      case OnLock::Locks:
        TryToGrab(kGrabTries);
        break;
    }
  }

  void TryToGrab(int tries) {
    if (display_ == nullptr) display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    const Window root = DefaultRootWindow(display_);
    if (!keyboard_) {
      keyboard_ = XGrabKeyboard(display_, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                  GrabSuccess;
    }
    if (!pointer_) {
      pointer_ = XGrabPointer(display_, root, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                              CurrentTime) == GrabSuccess;
    }
    XSync(display_, False);
    if (keyboard_ && pointer_) {
      TurnActive();
      if (logind_ != nullptr) logind_->LockedHint(true);
    } else if (tries > 1) {
      QTimer::singleShot(kGrabPauseMs, [this, tries] { TryToGrab(tries - 1); });
    }
  }

  void TurnActive() {
    if (active_) return;
    active_ = true;
    for (const auto& object : objects_) object->AnnounceActive(true);
  }

  OnLock onLock_;
  FakeLogind* logind_;
  bool active_ = false;
  std::vector<std::unique_ptr<Object>> objects_;
  Display* display_ = nullptr;  // held open while it holds the keyboard and the pointer
  bool keyboard_ = false;
  bool pointer_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  OnLock onLock = OnLock::Nothing;
  QStringList alsoAs;
  bool logind = false;
  bool hintLeftOn = false;
  const QStringList arguments = app.arguments().mid(1);
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--locks")) {
      onLock = OnLock::Locks;
    } else if (argument == QLatin1String("--active-without-locking")) {
      onLock = OnLock::TurnsActive;
    } else if (argument == QLatin1String("--also") && i + 1 < arguments.size()) {
      alsoAs << arguments[++i];
    } else if (argument == QLatin1String("--logind")) {
      logind = true;
    } else if (argument == QLatin1String("--hint-left-on")) {
      hintLeftOn = true;
    } else {
      std::fprintf(stderr, "fake_screen_saver: unknown option %s\n", qPrintable(argument));
      return 2;
    }
  }

  std::unique_ptr<FakeLogind> sessions;
  if (logind) {
    sessions = std::make_unique<FakeLogind>(hintLeftOn);
    QDBusConnection system = QDBusConnection::systemBus();
    if (!system.registerVirtualObject(kSessions, sessions.get(), QDBusConnection::SubPath) ||
        !system.registerService(kLogind)) {
      std::fprintf(stderr, "fake_screen_saver: cannot serve logind on the system bus\n");
      return 1;
    }
  }
  FakeScreenSaver saver(onLock, sessions.get());
  for (const QString& service :
       QStringList{QStringLiteral("org.freedesktop.ScreenSaver")} + alsoAs) {
    if (!saver.Serve(service)) {
      std::fprintf(stderr, "fake_screen_saver: cannot serve %s on the session bus\n",
                   qPrintable(service));
      return 1;
    }
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}
