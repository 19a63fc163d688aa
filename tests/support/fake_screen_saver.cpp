// A freedesktop screen saver for tests, on the session bus: it takes Lock and answers
// GetActive. With "--locks" it is active once Lock came, as a real locker is; without, it
// takes the request and never locks. It says "ready" on a line when it is on the bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <cstdio>
#include <cstring>

namespace {

class FakeScreenSaver : public QDBusVirtualObject {
 public:
  explicit FakeScreenSaver(bool locks) : locks_(locks) {}

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == QLatin1String("Lock")) {
      active_ = locks_;
      connection.send(message.createReply());
      return true;
    }
    if (message.member() == QLatin1String("GetActive")) {
      connection.send(message.createReply(QVariant(active_)));
      return true;
    }
    return false;
  }
  QString introspect(const QString&) const override { return {}; }

 private:
  bool locks_;
  bool active_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  FakeScreenSaver saver(argc > 1 && std::strcmp(argv[1], "--locks") == 0);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver) ||
      !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
    std::fprintf(stderr, "fake_screen_saver: cannot serve on the session bus\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}
