#include "saver/utilities/program_starter.h"

#include <QProcess>
#include <QStringList>

namespace pgw {
namespace {

QString FromLocal(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

void DetachedProgramStarter::Start(const std::string& program,
                                   const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list.append(FromLocal(argument));
  QProcess::startDetached(FromLocal(program), list);
}

}  // namespace pgw
