// Pagewheel.scr: decides from the command line and the open windows whether to run and
// which window to open, loads the settings, and opens the show or the settings window.
#include <unistd.h>

#include <QApplication>
#include <QLoggingCategory>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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
#include "saver/show/guard_channel.h"
#include "saver/startup/end_on_signals.h"
#include "saver/startup/engine_flags.h"
#include "saver/startup/first_run.h"
#include "saver/startup/host_request.h"
#include "saver/startup/run_mode.h"
#include "saver/startup/runtime_folder.h"
#include "saver/startup/session_bus.h"
#include "saver/texts.h"
#include "saver/utilities/desktop_saver_check.h"
#include "saver/utilities/media_player.h"
#include "saver/utilities/qt_pointer.h"
#include "saver/utilities/shell_open.h"
#include "saver/utilities/user_dialogs.h"
#include "saver/utilities/x11_windows.h"

namespace {

// A password-protected show on monitors of its own runs under its guard: the program
// becomes the guard, which covers the desktop and runs the show inside its window. Comes
// back only where that fails, and the program then ends with exit code 1.
int BecomeTheGuard(const std::string& appFolder) {
  const std::string guard = pgw::AppFile(appFolder, pgw::texts::kGuardFile);
  std::cout.flush();
  std::cerr.flush();
  char* const arguments[] = {const_cast<char*>(guard.c_str()), nullptr};
  ::execv(guard.c_str(), arguments);
  std::cerr << pgw::texts::kNoGuardMessage << guard << ": " << std::strerror(errno) << std::endl;
  return 1;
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
  const bool configure = *mode == pgw::RunMode::Configure || *mode == pgw::RunMode::First;
  if (!configure && !hostWindow && settings->PasswordProtection) return BecomeTheGuard(appFolder);

  pgw::KeepARuntimeFolder();
  pgw::KeepToTheSessionBus();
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
  // WebRTC and WebTransport open connections that no request filter sees, which the
  // engine's switches close for every page (Qt has no such setting per profile).
  const char* userEngineFlags = std::getenv(pgw::texts::kEngineFlagsVariable.data());
  ::setenv(pgw::texts::kEngineFlagsVariable.data(),
           pgw::EngineFlags(userEngineFlags != nullptr ? userEngineFlags : "").c_str(), 1);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // A view's windows above it (its capture box, its clock) are made before they show, to go
  // into a host's window; the page area beside them must stay a part of the view's own
  // window, which the browser draws into through OpenGL.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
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
  pgw::ClockSeededRandom random;
  std::optional<pgw::GuardChannel> guardChannel;
  if (host.kind == pgw::HostRequest::Kind::Guard) guardChannel.emplace(host.channel);
  std::optional<pgw::ShowHost> showHost;
  if (hostWindow) {
    showHost.emplace(pgw::ShowHost{*hostWindow, windows, guardChannel ? &*guardChannel : nullptr});
  }
  // The media stack is started only for a show with music, or for the settings window,
  // whose Sound page tests the music.
  std::optional<pgw::MediaPlayer> player;
  if (settings->MusicEnabled || configure) player.emplace();

  std::unique_ptr<pgw::Form1> show;
  auto startShow = [&] {
    // Preview of a protected show: under its guard, as any protected show.
    if (settings->PasswordProtection && !hostWindow) {
      QCoreApplication::exit(BecomeTheGuard(appFolder));
      return;
    }
    // The show ends the program itself; the settings window closing before it must not.
    app.setQuitOnLastWindowClosed(false);
    show = std::make_unique<pgw::Form1>(
        *settings, appFolder,
        pgw::ShowPlatform{pointer, random, settings->MusicEnabled && player ? &*player : nullptr,
                          showHost ? &*showHost : nullptr});
    show->Start();
  };
  pgw::QtUserDialogs dialogs;
  pgw::DesktopShellOpen shell;
  std::unique_ptr<pgw::Form2> settingsWindow;
  if (configure) {
    settingsWindow = std::make_unique<pgw::Form2>(
        *settings, *mode, appFolder,
        pgw::SettingsWindowPlatform{
            dialogs, shell, *player, startShow, [] { QCoreApplication::quit(); },
            [](bool protection, std::string& error) {
              return pgw::KeepXScreenSaverLockInStep(pgw::HomeXScreenSaverFile(), protection,
                                                     error);
            },
            [&app](std::function<void(bool)> answer) {
              pgw::AskWhetherADesktopSaverRunsPagewheel(&app, std::move(answer));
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
