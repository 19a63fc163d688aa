// "Set as default screen saver" on whichever screen saver the session runs: a running
// XScreenSaver, else a running MATE or Xfce saver, else XScreenSaver, which then offers
// to start, or says how to install it.
#pragma once

#include <functional>
#include <string_view>

#include "launcher/saver_installer.h"

namespace pgw {

class DesktopSaverInstaller : public SaverInstaller {
 public:
  // How the running saver is told: whether XScreenSaver's daemon runs on the display,
  // whether a name is held on the session bus.
  struct Probe {
    std::function<bool()> xscreensaverRuns;
    std::function<bool(std::string_view)> busNameHeld;
  };
  // The installer for each saver.
  struct Installers {
    SaverInstaller& xscreensaver;
    SaverInstaller& mate;
    SaverInstaller& xfce;
  };

  // The desktop's own: the X display and the session bus.
  static Probe DesktopProbe();

  DesktopSaverInstaller(Probe probe, Installers installers);

  void Install(const std::string& saverPath) override;

 private:
  Probe probe_;
  Installers installers_;
};

}  // namespace pgw
