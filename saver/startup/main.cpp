// Pagewheel.scr: decides from the command line and the open windows whether to run and
// which window to open, loads the settings, and opens the show or the settings window.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLoggingCategory>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/xscreensaver_file_edit.h"
#include "saver/dialog/form2.h"
#include "saver/effects/random_source.h"
#include "saver/settings/app_files.h"
#include "saver/settings/settings_folder.h"
#include "saver/show/form1.h"
#include "saver/startup/end_on_signals.h"
#include "saver/startup/first_run.h"
#include "saver/startup/host_request.h"
#include "saver/startup/run_mode.h"
#include "saver/texts.h"
#include "saver/utilities/media_player.h"
#include "saver/utilities/qt_pointer.h"
#include "saver/utilities/session_lock.h"
#include "saver/utilities/shell_open.h"
#include "saver/utilities/user_dialogs.h"
#include "saver/utilities/x11_windows.h"

namespace {

// Without DBUS_SESSION_BUS_ADDRESS, asking for the session bus starts one on the X
// display (dbus-launch and a dbus-daemon) that outlives the program: one more with every
// show. The bus of the user's session at $XDG_RUNTIME_DIR/bus is taken where there is one;
// where there is none, the show goes without a session bus.
void KeepToTheSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  const std::string socket = std::string(runtime != nullptr ? runtime : "") + "/bus";
  if (runtime != nullptr && *runtime == '/' && ::stat(socket.c_str(), &bus) == 0 &&
      S_ISSOCK(bus.st_mode)) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
  } else {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
}

int Main(int argc, char** argv) {
  const pgw::HostRequest host =
      pgw::DecideHost(std::vector<std::string>(argv + 1, argv + argc),
                      std::getenv(pgw::texts::kHostWindowVariable.data()));
  if (host.kind == pgw::HostRequest::Kind::Refused) {
    std::cerr << host.problem << std::endl;
    return 1;
  }
  std::optional<pgw::RunMode> mode;
  std::optional<unsigned long> hostWindow;
  {
    pgw::X11Windows windows;
    if (host.kind == pgw::HostRequest::Kind::None) {
      mode = pgw::DecideStartup(pgw::JoinArguments(argc, argv), windows);
    } else {
      // A host may run several shows at once (its preview and its screens), and its own
      // windows are no saver's: no single-instance probe.
      hostWindow = host.kind == pgw::HostRequest::Kind::Root ? windows.ScreenRoot() : host.window;
      if (!windows.GeometryOf(*hostWindow)) {
        std::cerr << pgw::texts::kNoSuchWindowMessage << "0x" << std::hex << *hostWindow
                  << std::endl;
        return 1;
      }
      mode = pgw::RunMode::Run;
    }
  }
  if (!mode) return 0;

  const std::string appFolder = pgw::ApplicationFolder();
  auto settings = std::make_unique<pgw::SaverSettings>();
  pgw::LoadStartupSettings(*settings, appFolder, pgw::SettingsFolder(appFolder));

  KeepToTheSessionBus();
  // The browser engine refuses its sandbox when run as root (as CI does); only then is it
  // turned off.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The web engine reports its start-up (its switches, its GL) at info level, and
  // XScreenSaver copies what a saver prints into its log at every activation: the saver
  // prints warnings and errors only. Rules in QT_LOGGING_RULES, read after these, still
  // turn any of it back on.
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
  // The engine's own processes print their errors straight to standard error, among them
  // passing ones it recovers from by itself: at about every other start on a virtual X
  // display a page asks for a drawing context before the engine can give one, a bare web
  // view as much as the show. Only the engine's fatal errors are printed, unless the user
  // chooses a level in QTWEBENGINE_CHROMIUM_FLAGS (--log-level=0 prints them all).
  const QByteArray engineFlags = qgetenv(pgw::texts::kEngineFlagsVariable.data());
  if (!engineFlags.contains(pgw::texts::kEngineLogLevelFlag.data())) {
    qputenv(pgw::texts::kEngineFlagsVariable.data(),
            QByteArray(pgw::texts::kEngineLogLevelFlag.data()) + "=3 " + engineFlags);
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The web engine keeps its cache and storage in folders named after the application,
  // which Qt takes from the name the program was started by: MATE's and Xfce's savers start
  // it through a link named "pagewheel". One name keeps one set of folders.
  QCoreApplication::setApplicationName(
      QString::fromUtf8(pgw::texts::kSaverFile.data(), pgw::texts::kSaverFile.size()));
  // Qt sees only the program name: every argument belongs to the saver.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  pgw::EndOnSignals endOnSignals;

  pgw::X11Windows windows;
  pgw::QtPointer pointer;
  pgw::DesktopSessionLock sessionLock(windows);
  pgw::ClockSeededRandom random;
  std::optional<pgw::ShowHost> showHost;
  if (hostWindow) showHost.emplace(pgw::ShowHost{*hostWindow, windows});
  // The media stack is started only for a show with music, or for the settings window,
  // whose Sound page tests the music.
  std::optional<pgw::MediaPlayer> player;
  const bool configure = *mode == pgw::RunMode::Configure || *mode == pgw::RunMode::First;
  if (settings->MusicEnabled || configure) player.emplace();

  std::unique_ptr<pgw::Form1> show;
  auto startShow = [&] {
    // The show ends the program itself; the settings window closing before it must not.
    app.setQuitOnLastWindowClosed(false);
    show = std::make_unique<pgw::Form1>(
        *settings, appFolder,
        pgw::ShowPlatform{pointer, windows, sessionLock, random,
                          settings->MusicEnabled && player ? &*player : nullptr,
                          showHost ? &*showHost : nullptr});
    show->Start();
  };
  pgw::QtUserDialogs dialogs;
  pgw::DesktopShellOpen shell;
  std::unique_ptr<pgw::Form2> settingsWindow;
  if (configure) {
    settingsWindow = std::make_unique<pgw::Form2>(
        *settings, *mode, appFolder,
        pgw::SettingsWindowPlatform{dialogs, shell, *player, startShow,
                                    [] { QCoreApplication::quit(); },
                                    [](bool protection, std::string& error) {
                                      return pgw::KeepXScreenSaverLockInStep(
                                          pgw::HomeXScreenSaverFile(), protection, error);
                                    }});
    settingsWindow->show();
    settingsWindow->raise();
    settingsWindow->activateWindow();
  } else {
    startShow();
  }
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  return Main(argc, argv);
}
