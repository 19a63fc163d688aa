/*
 * Starts a command without a shell and reports its end once: an exit code only for a normal exit,
 * with its standard output read at that point.
 */
#include "saver/utilities/run_and_read.h"

#include <QProcess>

namespace pgw {

void RunAndRead(const QStringList& command, QObject* owner,
                std::function<void(std::optional<int> code, const QByteArray& printed)> ended) {
  auto* process = new QProcess;
  // `owner` is the context object, so this callback is dropped once the owner is deleted.
  QObject::connect(process, &QProcess::finished, owner,
                   [process, ended](int code, QProcess::ExitStatus status) {
                     ended(status == QProcess::NormalExit ? std::optional<int>(code) : std::nullopt,
                           process->readAllStandardOutput());
                   });
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  // A command that fails to start emits no finished signal, so these two connections report it and
  // delete the process.
  QObject::connect(process, &QProcess::errorOccurred, owner, [ended](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) ended(std::nullopt, {});
  });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart) process->deleteLater();
                   });
  process->start(command.first(), command.mid(1));
}

}  // namespace pgw
