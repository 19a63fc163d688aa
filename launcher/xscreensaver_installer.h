// The saver registered as the screen saver of XScreenSaver: listed in ~/.xscreensaver and
// chosen as its one display mode, XScreenSaver's lock on where the saver's password
// protection is, then XScreenSaver's settings program opened. The
// running XScreenSaver notices the changed file by itself and reads it again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/saver_installer.h"
#include "saver/utilities/program_starter.h"

namespace pgw {

class XScreenSaverInstaller : public SaverInstaller {
 public:
  // A message to the user, its text and its title; it returns while the message shows.
  using ShowMessage = std::function<void(const std::string& text, const std::string& title)>;
  // The full path of a program found on PATH, or nothing.
  using FindProgram = std::function<std::optional<std::string>(const std::string& name)>;

  // The desktop's own: ~/.xscreensaver, a message box, PATH; programs start by `starter`.
  explicit XScreenSaverInstaller(ProgramStarter& starter);
  XScreenSaverInstaller(std::string settingsFile, ShowMessage showMessage, ProgramStarter& starter,
                        FindProgram findProgram);

  void Install(const std::string& saverPath) override;

 private:
  std::string settingsFile_;
  ShowMessage showMessage_;
  ProgramStarter& starter_;
  FindProgram findProgram_;
};

// Registers the saver at `saverPath` in XScreenSaver's settings file `file`, which may be
// missing, and with `lock` turns XScreenSaver's screen lock on; the file is written as
// EditXScreenSaverFile writes it.
bool RegisterInXScreenSaverFile(const std::string& file, const std::string& saverPath, bool lock,
                                std::string& error);

}  // namespace pgw
