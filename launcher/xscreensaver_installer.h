// The saver registered as the screen saver of XScreenSaver: listed in ~/.xscreensaver and
// chosen as its one display mode, XScreenSaver's lock on where the saver's password
// protection is, XScreenSaver's daemon started now and at login where it does not run
// and the user agrees, then XScreenSaver's settings program opened. The
// running XScreenSaver notices the changed file by itself and reads it again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "launcher/installer_desktop.h"
#include "launcher/saver_installer.h"
#include "saver/utilities/program_starter.h"

namespace pgw {

class XScreenSaverInstaller : public SaverInstaller {
 public:
  // What the installer asks of the desktop.
  struct Desktop {
    ShowMessage showMessage;
    AskYesNo askYesNo;
    FindProgram findProgram;
    std::function<bool()> daemonRuns;  // whether XScreenSaver's daemon runs on the display
  };

  // The files it writes: XScreenSaver's settings, the entry that starts XScreenSaver at
  // login, and the link to the saver for a saver whose path needs quoting.
  struct Files {
    std::string settings;
    std::string autostart;
    std::string saverLink;
  };

  // The desktop's own: ~/.xscreensaver, the session's autostart folder, the user's data
  // folder, message boxes, PATH, the X display; programs start by `starter`.
  explicit XScreenSaverInstaller(ProgramStarter& starter);
  XScreenSaverInstaller(Files files, Desktop desktop, ProgramStarter& starter);

  void Install(const std::string& saverPath) override;

 private:
  // Starts XScreenSaver's daemon now and at every login, where the user agrees.
  // What follows the registration: XScreenSaver started where it does not run (if the
  // user wants), then its settings program opened.
  void Finish(const std::string& title);
  void StartDaemon(const std::string& title);
  void OpenSettingsProgram();

  Files files_;
  Desktop desktop_;
  ProgramStarter& starter_;
};

// Registers the saver at `saverPath` in XScreenSaver's settings file `file`, which may be
// missing, and with `lock` turns XScreenSaver's screen lock on; the file is written as
// EditXScreenSaverFile writes it.
bool RegisterInXScreenSaverFile(const std::string& file, const std::string& saverPath, bool lock,
                                std::string& error);

}  // namespace pgw
