/*
 * Registers the saver with XScreenSaver, then leads the user through starting XScreenSaver and
 * opening its settings. Install checks that XScreenSaver is on the PATH and edits the settings
 * file through RegisterInXScreenSaverFile. It then goes on to Finish, either at once or after a
 * message about the lock is dismissed. Finish either opens the settings program or asks whether to
 * start the daemon; StartDaemon starts it and writes an autostart entry unless one is there. Every
 * message, question and PATH lookup goes through the Desktop callbacks, whose callbacks carry the
 * rest of the flow.
 */
#include "launcher/xscreensaver_installer.h"

#include <filesystem>

#include "launcher/installer_desktop.h"
#include "launcher/texts.h"
#include "launcher/xscreensaver_file.h"
#include "launcher/xscreensaver_file_edit.h"
#include "saver/settings/replace_file.h"
#include "saver/utilities/x11_windows.h"

namespace pgw {

namespace t = launcher_texts;

bool RegisterInXScreenSaverFile(const std::string& file, const std::string& saverPath, bool lock,
                                std::string& error) {
  return EditXScreenSaverFile(
      file,
      [&saverPath, lock](std::string_view old, std::string& text, std::string& why) {
        // The saver's path goes before the reason, so the message shows which path could not be
        // listed.
        if (!RegisterWithXScreenSaver(old, saverPath, text, why)) {
          why = saverPath + ": " + why;
          return false;
        }
        // The lock is only ever turned on here, never off, so registering without protection
        // leaves a lock the user set.
        if (lock) text = SetXScreenSaverLock(text, true);
        return true;
      },
      error);
}

// Uses the user's real files and desktop; the second constructor takes other files and callbacks
// in their place.
XScreenSaverInstaller::XScreenSaverInstaller(ProgramStarter& starter)
    : XScreenSaverInstaller(
          Files{HomeXScreenSaverFile(), XScreenSaverAutostartFile(), XScreenSaverLinkFile()},
          Desktop{ShowMessageBox, AskYesNoBox, FindOnPath,
                  [] { return X11Windows().XScreenSaverRuns(); }},
          starter) {}

XScreenSaverInstaller::XScreenSaverInstaller(Files files, Desktop desktop, ProgramStarter& starter)
    : files_(std::move(files)), desktop_(std::move(desktop)), starter_(starter) {}

void XScreenSaverInstaller::Install(const std::string& saverPath) {
  const std::string title(t::kInstallTitle);
  if (!desktop_.findProgram(std::string(t::kXScreenSaverProgram))) {
    desktop_.showMessage(std::string(t::kNoXScreenSaver), title, {});
    return;
  }
  // Under XScreenSaver the show never asks for its own password: where Pagewheel's
  // password protection is on, XScreenSaver's lock guards the screen instead.
  const bool lock = SaverProtects(saverPath);
  std::string error;
  // Where the saver's path needs quoting, a link may be made here, before the file is edited, so
  // the entry can name the link instead.
  const std::string command = XScreenSaverCommandPath(saverPath, files_.saverLink);
  if (!RegisterInXScreenSaverFile(files_.settings, command, lock, error)) {
    desktop_.showMessage(std::string(t::kNotRegistered) + error, title, {});
    return;
  }
  // The user reads what the lock means before XScreenSaver's settings open over it.
  if (lock) {
    // Finish is handed to the message as its callback, and the return below keeps it from also
    // running directly.
    desktop_.showMessage(t::LocksWithLoginPasswordMessage(), title,
                         [this, title] { Finish(title); });
    return;
  }
  Finish(title);
}

void XScreenSaverInstaller::Finish(const std::string& title) {
  if (desktop_.daemonRuns()) {
    OpenSettingsProgram();
    return;
  }
  // The settings program opens whatever the answer, after the daemon has started where the user
  // said yes.
  desktop_.askYesNo(std::string(t::kStartXScreenSaverQuestion), title, [this, title](bool yes) {
    if (yes) StartDaemon(title);
    OpenSettingsProgram();
  });
}

void XScreenSaverInstaller::StartDaemon(const std::string& title) {
  starter_.Start(std::string(t::kXScreenSaverProgram), {std::string(t::kNoSplashArgument)});
  // An entry the user has already, even one that turns XScreenSaver off, stays theirs.
  std::error_code failure;
  // is_symlink also catches a dangling link, which exists reports as absent; such a link counts as
  // the user's entry too.
  if (std::filesystem::exists(files_.autostart, failure) ||
      std::filesystem::is_symlink(files_.autostart, failure)) {
    return;
  }
  std::string error;
  std::filesystem::create_directories(std::filesystem::path(files_.autostart).parent_path(),
                                      failure);
  if (failure) {
    error = files_.autostart + ": " + failure.message();
  } else {
    const std::string program(t::kXScreenSaverProgram);
    const std::string entry = std::string(t::kXScreenSaverAutostartHead) + "Exec=" + program + " " +
                              std::string(t::kNoSplashArgument) + "\nTryExec=" + program + "\n" +
                              std::string(t::kXScreenSaverAutostartTail);
    ReplaceFile(files_.autostart, entry, FileAccess::Usual, error);
  }
  // The daemon was already started above, so only the missing autostart entry is reported.
  if (!error.empty()) desktop_.showMessage(std::string(t::kNotInAutostart) + error, title, {});
}

void XScreenSaverInstaller::OpenSettingsProgram() {
  // Opens the first of the two programs found on the PATH; where neither is found, nothing opens
  // and nothing is shown.
  for (const std::string_view name : {t::kXScreenSaverSettings, t::kXScreenSaverDemo}) {
    if (const std::optional<std::string> program = desktop_.findProgram(std::string(name))) {
      starter_.Start(*program, {});
      return;
    }
  }
}

}  // namespace pgw
