/*
 * Chooses the installer for "Set as default screen saver" by asking the probe which saver the
 * session runs, and hands the saver path to that one installer.
 */
#include "launcher/desktop_saver_installer.h"

#include "launcher/installer_desktop.h"
#include "launcher/session_saver.h"
#include "saver/utilities/x11_windows.h"

namespace pgw {

// Both parts look at the desktop anew on each call, so a saver started or ended after launch is
// seen.
DesktopSaverInstaller::Probe DesktopSaverInstaller::DesktopProbe() {
  return {[] { return X11Windows().XScreenSaverRuns(); }, SessionBusNameHeld};
}

DesktopSaverInstaller::DesktopSaverInstaller(Probe probe, Installers installers)
    : probe_(std::move(probe)), installers_(installers) {}

void DesktopSaverInstaller::Install(const std::string& saverPath) {
  // A null result, where XScreenSaver runs or neither MATE nor Xfce holds its bus name, falls
  // through to the XScreenSaver installer.
  const SessionSaver* session = RunningSessionSaver(probe_.xscreensaverRuns(), probe_.busNameHeld);
  if (session == &MateSaver()) {
    installers_.mate.Install(saverPath);
  } else if (session == &XfceSaver()) {
    installers_.xfce.Install(saverPath);
  } else {
    installers_.xscreensaver.Install(saverPath);
  }
}

}  // namespace pgw
