// Makes the saver the desktop's screen saver.
#pragma once

#include <string>

namespace pgw {

class SaverInstaller {
 public:
  virtual ~SaverInstaller() = default;
  // `saverPath` is the full path of Pagewheel.scr, in the local 8-bit encoding. Whether
  // it worked is not reported.
  virtual void Install(const std::string& saverPath) = 0;
};

}  // namespace pgw
