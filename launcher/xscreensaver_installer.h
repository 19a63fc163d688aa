// The saver registered as the screen saver of XScreenSaver.
#pragma once

#include "launcher/saver_installer.h"

namespace pgw {

class XScreenSaverInstaller : public SaverInstaller {
 public:
  void Install(const std::string& saverPath) override;
};

}  // namespace pgw
