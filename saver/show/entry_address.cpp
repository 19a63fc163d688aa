#include "saver/show/entry_address.h"

#include <sys/stat.h>

#include "saver/settings/app_files.h"
#include "saver/utilities/local_text.h"

namespace pgw {

QUrl EntryAddress(const std::string& entry, const std::string& appFolder) {
  const std::string path = !entry.empty() && entry[0] != '/' ? AppFile(appFolder, entry) : entry;
  struct stat found {};
  if (!entry.empty() && ::stat(path.c_str(), &found) == 0) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
  }
  // Files were looked for above: what is left is an address, or a file that is not there.
  return QUrl::fromUserInput(LocalText(entry).trimmed());
}

}  // namespace pgw
