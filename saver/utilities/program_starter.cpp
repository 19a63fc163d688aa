/*
 * Converts the local 8-bit path and each argument to Qt strings, then starts the program detached.
 */
#include "saver/utilities/program_starter.h"

#include <QProcess>
#include <QStringList>

#include "saver/utilities/local_text.h"

namespace pgw {
void DetachedProgramStarter::Start(const std::string& program,
                                   const std::vector<std::string>& arguments) {
  QStringList list;
  // Each argument stays one list entry, never split.
  for (const std::string& argument : arguments) list.append(LocalText(argument));
  QProcess::startDetached(LocalText(program), list);
}

}  // namespace pgw
