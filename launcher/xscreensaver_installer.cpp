#include "launcher/xscreensaver_installer.h"

namespace pgw {

// Not registered yet: the desktop's screen saver stays as it is until the registration
// with XScreenSaver takes this place.
void XScreenSaverInstaller::Install(const std::string&) {}

}  // namespace pgw
