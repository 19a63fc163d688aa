// The saver registered as the screen saver of MATE or Xfce: listed by a desktop entry
// where that saver looks (the user's own copy where no data folder has one), reachable
// through a link in that saver's folders, chosen as its one saver with its screen lock on
// where the saver's password protection is, then the saver's settings program opened. The
// running saver is started again, so that its next activation runs Pagewheel.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/installer_desktop.h"
#include "launcher/saver_installer.h"
#include "launcher/session_saver.h"
#include "saver/utilities/program_starter.h"

namespace pgw {

class SessionSaverInstaller : public SaverInstaller {
 public:
  // What the installer asks of the desktop.
  struct Desktop {
    ShowMessage showMessage;
    FindProgram findProgram;
    RunCommand run;
    std::function<bool(std::string_view)> busNameHeld;
  };

  // The link to Pagewheel.scr that the saver runs, the data folders (the user's first),
  // and the saver's desktop entry that names the link, with its file name.
  struct Files {
    std::string link;
    std::vector<std::string> dataFolders;
    std::string entryName;
    std::string entryText;
  };

  // The desktop's own: the link and entry this build installs, the data folders of the
  // freedesktop rules, message boxes, PATH; programs start by `starter`.
  SessionSaverInstaller(const SessionSaver& saver, ProgramStarter& starter);
  SessionSaverInstaller(const SessionSaver& saver, Files files, Desktop desktop,
                        ProgramStarter& starter);

  void Install(const std::string& saverPath) override;

 private:
  // Writes the user's own entry where no data folder lists the saver; false, with the
  // reason in `error`, where it cannot.
  bool EnsureEntry(std::string& error);
  // Ends the running saver and starts it again, so that it reads the entries anew.
  void RestartSaver();
  void OpenPreferences();

  const SessionSaver& saver_;
  Files files_;
  Desktop desktop_;
  ProgramStarter& starter_;
};

}  // namespace pgw
