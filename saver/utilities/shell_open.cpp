#include "saver/utilities/shell_open.h"

#include <QDesktopServices>
#include <QRegularExpression>

#include "saver/utilities/local_text.h"

namespace pgw {

QUrl ShellOpenUrl(const std::string& target) {
  const QString text = LocalText(target);
  // A scheme is a letter, then letters, digits, "+", "-" or ".", then a colon. The local
  // paths the program opens are full paths that start with "/", so they never look like one.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  if (scheme.match(text).hasMatch()) return QUrl(text);
  return QUrl::fromLocalFile(text);
}

void DesktopShellOpen::Open(const std::string& target) {
  QDesktopServices::openUrl(ShellOpenUrl(target));
}

}  // namespace pgw
