#include "launcher/session_saver_installer.h"

#include <QFile>
#include <chrono>
#include <filesystem>
#include <thread>

#include "launcher/texts.h"
#include "launcher/user_folders.h"
#include "launcher/xscreensaver_file.h"
#include "saver/settings/replace_file.h"

namespace pgw {
namespace {

namespace t = launcher_texts;

std::string BuiltEntry() {
  QFile file(QStringLiteral(":/launcher/") +
             QString::fromLatin1(t::kSaverEntryName.data(), t::kSaverEntryName.size()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

}  // namespace

SessionSaverInstaller::SessionSaverInstaller(const SessionSaver& saver, ProgramStarter& starter)
    : SessionSaverInstaller(
          saver,
          Files{PGW_SAVER_LINK, DataFolders(), std::string(t::kSaverEntryName), BuiltEntry()},
          Desktop{ShowMessageBox, FindOnPath, RunToEnd, SessionBusNameHeld}, starter) {}

SessionSaverInstaller::SessionSaverInstaller(const SessionSaver& saver, Files files,
                                             Desktop desktop, ProgramStarter& starter)
    : saver_(saver), files_(std::move(files)), desktop_(std::move(desktop)), starter_(starter) {}

void SessionSaverInstaller::Install(const std::string& saverPath) {
  const std::string title(t::kInstallTitle);
  std::error_code failure;
  // The saver runs its themes' programs only from its own folders, which take root to
  // write to: a packaged install brings the link, any other install is told the command.
  if (!std::filesystem::equivalent(files_.link, saverPath, failure)) {
    desktop_.showMessage(std::string(saver_.name) + std::string(t::kNeedsSaverLink) +
                             "sudo ln -sfn " + ShellWord(saverPath) + " " + ShellWord(files_.link) +
                             std::string(t::kClickAgain),
                         title, {});
    return;
  }
  std::string error;
  if (!EnsureEntry(error)) {
    desktop_.showMessage(std::string(t::kNotRegistered) + error, title, {});
    return;
  }
  const bool lock = SaverProtects(saverPath);
  for (const Command& command : saver_.commands(SaverTheme(files_.entryName), lock)) {
    if (!desktop_.run(command, error)) {
      desktop_.showMessage(std::string(t::kNotRegistered) + error, title, {});
      return;
    }
  }
  RestartSaver();
  // The user reads what the lock means before the saver's settings open over it.
  if (lock) {
    desktop_.showMessage(t::LocksWithLoginPasswordMessage(), title, [this] { OpenPreferences(); });
    return;
  }
  OpenPreferences();
}

void SessionSaverInstaller::OpenPreferences() {
  if (const std::optional<std::string> program =
          desktop_.findProgram(std::string(saver_.preferences))) {
    starter_.Start(*program, {});
  }
}

bool SessionSaverInstaller::EnsureEntry(std::string& error) {
  if (FindSaverEntry(files_.dataFolders, files_.entryName)) return true;
  const std::filesystem::path entry =
      std::filesystem::path(files_.dataFolders.front()) / t::kSaverEntryFolder / files_.entryName;
  std::error_code failure;
  std::filesystem::create_directories(entry.parent_path(), failure);
  if (failure) {
    error = entry.parent_path().string() + ": " + failure.message();
    return false;
  }
  return ReplaceFile(entry.string(), files_.entryText, FileAccess::Usual, error);
}

void SessionSaverInstaller::RestartSaver() {
  // A running saver reads its entries as it starts, and the theme it is set to when the
  // setting changes: an entry it has not read by then (one just written, or in a folder
  // made after it started) leaves it blanking the screen and running nothing until it
  // starts again.
  std::string error;
  if (!desktop_.run({std::string(saver_.control), "--exit"}, error)) return;
  // The saver gives up its name on the bus as it ends; a new one started before then
  // finds the name taken and ends at once.
  for (int look = 0; look < 100 && desktop_.busNameHeld(saver_.busName); ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  starter_.Start(std::string(saver_.daemon), {});
}

}  // namespace pgw
