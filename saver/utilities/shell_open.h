// Opens a document or a web address in the program the desktop chooses for it.
#pragma once

#include <QUrl>
#include <string>

namespace pgw {

class ShellOpen {
 public:
  virtual ~ShellOpen() = default;
  // `target` is a local path or an address with a scheme ("https:", "mailto:"), in the
  // local 8-bit encoding. Whether it opened is not reported.
  virtual void Open(const std::string& target) = 0;
};

// The desktop's own choice, through QDesktopServices.
class DesktopShellOpen : public ShellOpen {
 public:
  void Open(const std::string& target) override;
};

// What DesktopShellOpen hands the desktop for `target`: an address that starts with a
// scheme as it stands, anything else as a local file.
QUrl ShellOpenUrl(const std::string& target);

}  // namespace pgw
