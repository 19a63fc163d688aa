/*
 * The desktop's own versions of what the installers ask for: message boxes that open without
 * blocking and free themselves once closed, a PATH lookup, a command run with a ten-second bound,
 * a session-bus name check, and reading the saver's password setting.
 */
#include "launcher/installer_desktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

#include "saver/settings/app_files.h"
#include "saver/settings/load_settings.h"
#include "saver/settings/settings_folder.h"
#include "saver/texts.h"
#include "saver/utilities/local_text.h"

namespace pgw {
namespace {

// The box has no parent and deletes itself on close, so callers never free it. Plain-text format
// keeps tags in the text from being read as rich text.
QMessageBox* MessageBox(const std::string& text, const std::string& title) {
  auto* box = new QMessageBox();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(LocalText(title));
  box->setTextFormat(Qt::PlainText);
  box->setText(LocalText(text));
  return box;
}

}  // namespace

void ShowMessageBox(const std::string& text, const std::string& title,
                    std::function<void()> closed) {
  QMessageBox* box = MessageBox(text, title);
  box->setStandardButtons(QMessageBox::Ok);
  if (closed) {
    // With the box as context, the connection goes away with the box. `closed` runs however the
    // box was closed.
    QObject::connect(box, &QMessageBox::finished, box,
                     [closed = std::move(closed)](int) { closed(); });
  }
  box->open();
}

void AskYesNoBox(const std::string& text, const std::string& title,
                 std::function<void(bool yes)> answer) {
  QMessageBox* box = MessageBox(text, title);
  box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box->setDefaultButton(QMessageBox::Yes);
  // Any result other than Yes, including a box closed without pressing a button, reaches `answer`
  // as false.
  QObject::connect(box, &QMessageBox::finished, box, [answer = std::move(answer)](int result) {
    answer(result == QMessageBox::Yes);
  });
  box->open();
}

std::optional<std::string> FindOnPath(const std::string& name) {
  const QString path = QStandardPaths::findExecutable(LocalText(name));
  if (path.isEmpty()) return std::nullopt;
  return LocalBytes(path);
}

bool RunToEnd(const std::vector<std::string>& command, std::string& error) {
  QStringList arguments;
  // `command[0]` is the program and the rest are its arguments, so `command` must hold at least
  // one element.
  for (std::size_t i = 1; i < command.size(); ++i) arguments << LocalText(command[i]);
  QProcess process;
  process.start(LocalText(command[0]), arguments);
  // These are settings tools that answer at once; a blocking wait keeps the launcher's
  // steps in order without a second event loop.
  if (!process.waitForFinished(10000)) {
    // Reached on a timeout or a failed start. The kill and the wait after it end the process
    // before `process` leaves scope.
    error = command[0] + ": " + LocalBytes(process.errorString());
    process.kill();
    process.waitForFinished();
    return false;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    // A crash also lands here. The message is standard error, trimmed, or the exit code where that
    // is empty, for example "gsettings: exit code 1".
    const std::string said =
        LocalBytes(LocalText(process.readAllStandardError().toStdString()).trimmed());
    error = command[0] + ": " +
            (said.empty() ? "exit code " + std::to_string(process.exitCode()) : said);
    return false;
  }
  return true;
}

bool SessionBusNameHeld(std::string_view name) {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // A failed call gives an invalid reply, which counts as not held.
  const QDBusReply<bool> held = bus.interface()->isServiceRegistered(LocalText(name));
  return held.isValid() && held.value();
}

bool SaverProtects(const std::string& saverPath) {
  SaverSettings settings;
  // The settings file lies in the settings folder that belongs to the folder the saver sits in.
  settings.SettingsPath = AppFile(SettingsFolder(FolderOf(saverPath)), texts::kSettingsFile);
  LoadSettings(settings);
  return settings.PasswordProtection;
}

}  // namespace pgw
