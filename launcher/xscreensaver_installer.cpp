#include "launcher/xscreensaver_installer.h"

#include <QMessageBox>
#include <QStandardPaths>

#include "launcher/texts.h"
#include "launcher/xscreensaver_file.h"
#include "launcher/xscreensaver_file_edit.h"
#include "saver/settings/app_files.h"
#include "saver/settings/load_settings.h"
#include "saver/texts.h"

namespace pgw {
namespace {

namespace t = launcher_texts;

QString Local(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

std::string Local(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

void ShowMessageBox(const std::string& text, const std::string& title) {
  auto* box = new QMessageBox();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(Local(title));
  box->setTextFormat(Qt::PlainText);
  box->setText(Local(text));
  box->setStandardButtons(QMessageBox::Ok);
  box->open();
}

std::optional<std::string> FindOnPath(const std::string& name) {
  const QString path = QStandardPaths::findExecutable(Local(name));
  if (path.isEmpty()) return std::nullopt;
  return Local(path);
}

}  // namespace

bool RegisterInXScreenSaverFile(const std::string& file, const std::string& saverPath, bool lock,
                                std::string& error) {
  return EditXScreenSaverFile(
      file,
      [&saverPath, lock](std::string_view old, std::string& text, std::string& why) {
        if (!RegisterWithXScreenSaver(old, saverPath, text, why)) {
          why = saverPath + ": " + why;
          return false;
        }
        if (lock) text = SetXScreenSaverLock(text, true);
        return true;
      },
      error);
}

XScreenSaverInstaller::XScreenSaverInstaller(ProgramStarter& starter)
    : XScreenSaverInstaller(HomeXScreenSaverFile(), ShowMessageBox, starter, FindOnPath) {}

XScreenSaverInstaller::XScreenSaverInstaller(std::string settingsFile, ShowMessage showMessage,
                                             ProgramStarter& starter, FindProgram findProgram)
    : settingsFile_(std::move(settingsFile)),
      showMessage_(std::move(showMessage)),
      starter_(starter),
      findProgram_(std::move(findProgram)) {}

void XScreenSaverInstaller::Install(const std::string& saverPath) {
  const std::string title(t::kInstallTitle);
  if (!findProgram_(std::string(t::kXScreenSaverProgram))) {
    showMessage_(std::string(t::kNoXScreenSaver), title);
    return;
  }
  // Under XScreenSaver the show never asks for its own password: where Pagewheel's
  // password protection is on, XScreenSaver's lock guards the screen instead.
  SaverSettings settings;
  settings.SettingsPath = AppFile(FolderOf(saverPath), texts::kSettingsFile);
  LoadSettings(settings);
  const bool lock = settings.PasswordProtection;
  std::string error;
  if (!RegisterInXScreenSaverFile(settingsFile_, saverPath, lock, error)) {
    showMessage_(std::string(t::kNotRegistered) + error, title);
    return;
  }
  if (lock) showMessage_(std::string(t::kLocksWithLoginPassword), title);
  for (const std::string_view name : {t::kXScreenSaverSettings, t::kXScreenSaverDemo}) {
    if (const std::optional<std::string> program = findProgram_(std::string(name))) {
      starter_.Start(*program, {});
      return;
    }
  }
}

}  // namespace pgw
