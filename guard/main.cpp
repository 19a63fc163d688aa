// pagewheel-guard: the guard of a password-protected show. Pagewheel.scr becomes it (by
// exec) as a protected show starts, so the process a host or the user started is the one
// that guards; the guard then runs Pagewheel.scr as the show inside its window.
#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <iostream>
#include <memory>

#include "guard/guard.h"
#include "saver/settings/app_files.h"
#include "saver/settings/settings_folder.h"
#include "saver/startup/end_on_signals.h"
#include "saver/startup/first_run.h"
#include "saver/startup/runtime_folder.h"
#include "saver/startup/session_bus.h"
#include "saver/texts.h"
#include "saver/utilities/qt_pointer.h"
#include "saver/utilities/x11_windows.h"

int main(int, char** argv) {
  // The guard is an X11 client: its grabs and its window over the desktop are X11's.
  {
    pgw::X11Windows probe;
    if (!probe.connected()) {
      std::cerr << pgw::texts::kNoDisplayMessage << std::endl;
      return 1;
    }
  }
  const std::string appFolder = pgw::ApplicationFolder();
  auto settings = std::make_unique<pgw::SaverSettings>();
  pgw::LoadStartupSettings(*settings, appFolder, pgw::SettingsFolder(appFolder));

  pgw::KeepARuntimeFolder();
  pgw::KeepToTheSessionBus();
  qputenv("QT_QPA_PLATFORM", "xcb");
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // Its windows close, the show ends and the program ends with exit code 0 on SIGTERM,
  // SIGINT and SIGHUP, as when the session ends.
  pgw::EndOnSignals endOnSignals;

  pgw::X11Windows windows;
  pgw::QtPointer pointer;
  pgw::DesktopSessionLock sessionLock(windows);
  QElapsedTimer clock;
  clock.start();
  pgw::Guard guard(*settings, pgw::GuardPlatform{pointer, windows, sessionLock,
                                                 [&clock] { return clock.elapsed(); },
                                                 pgw::AppFile(appFolder, pgw::texts::kSaverFile)});
  guard.Start();
  return app.exec();
}
