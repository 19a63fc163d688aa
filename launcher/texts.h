// Every fixed text of the launcher panel in one place: titles, link captions, the files
// it starts and opens, the maker's addresses, and what registering with XScreenSaver
// writes and says.
#pragma once

#include <string>
#include <string_view>

#include "saver/texts.h"

namespace pgw::launcher_texts {

// The program's title (its taskbar entry) and the window's caption. Neither is one of
// the captions the saver's single-instance probe looks for, so the launcher can stay
// open while the saver starts.
inline constexpr std::string_view kApplicationTitle = "Pagewheel settings";
inline constexpr std::string_view kCaption = "Pagewheel";

// Link captions.
inline constexpr std::string_view kSettingsLink = "Change screen saver settings";
inline constexpr std::string_view kInstallLink = "Set as default screen saver";
inline constexpr std::string_view kPreviewLink = "Preview screen saver";
inline constexpr std::string_view kUpdateLink = "Check for update";
inline constexpr std::string_view kHomePageLink = "Visit program home page";
inline constexpr std::string_view kMailLink = "E-mail";
inline constexpr std::string_view kHelpLink = "Help";
inline constexpr std::string_view kExitLink = "Exit";

// The saver beside the launcher and the arguments that open its settings window and its
// preview.
inline constexpr std::string_view kSaverFile = texts::kSaverFile;
inline constexpr std::string_view kSettingsArgument = "/C";
inline constexpr std::string_view kPreviewArgument = "/Y";

// Documents opened for the user: help beside the programs, the maker's pages and mail.
inline constexpr std::string_view kHelpFile = texts::kHelpFile;
inline constexpr std::string_view kProductPage = texts::kProductPage;
// The update check tells the maker's site the launcher's own version.
inline constexpr std::string_view kUpdateCheckPage = "https://pagewheel.net/update?ver=60";
inline constexpr std::string_view kMailTo = "mailto:";
inline constexpr std::string_view kContactAddress = texts::kContactAddress;
inline constexpr std::string_view kMailQuery = "?subject=Pagewheel";

// XScreenSaver: its settings file in the home folder, the words of that file the saver's
// registration writes, and its programs.
inline constexpr std::string_view kXScreenSaverFile = ".xscreensaver";
inline constexpr std::string_view kProgramsKey = "programs";
inline constexpr std::string_view kModeKey = "mode";
inline constexpr std::string_view kSelectedKey = "selected";
inline constexpr std::string_view kOneMode = "one";
// XScreenSaver's own screen lock, and the values it writes for it.
inline constexpr std::string_view kLockKey = "lock";
inline constexpr std::string_view kTrueValue = "True";
inline constexpr std::string_view kFalseValue = "False";
// The name XScreenSaver shows for the saver, the saver's file name, and the argument that
// makes it draw into the window XScreenSaver gives it.
inline constexpr std::string_view kSaverName = "Pagewheel";
inline constexpr std::string_view kRootArgument = "-root";
inline constexpr std::string_view kXScreenSaverProgram = "xscreensaver";
inline constexpr std::string_view kNoSplashArgument = "-no-splash";
// The freedesktop autostart entry that starts XScreenSaver's daemon at every login, in
// the session's autostart folder under this name: its lines before and after the ones
// that name the program.
inline constexpr std::string_view kXScreenSaverAutostartName = "xscreensaver.desktop";
inline constexpr std::string_view kXScreenSaverAutostartHead =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=XScreenSaver\n"
    "Comment=Starts the screen saver when the computer is idle\n";
inline constexpr std::string_view kXScreenSaverAutostartTail = "NoDisplay=true\n";
// XScreenSaver's settings program; Debian 12 names it xscreensaver-settings, older
// releases xscreensaver-demo.
inline constexpr std::string_view kXScreenSaverSettings = "xscreensaver-settings";
inline constexpr std::string_view kXScreenSaverDemo = "xscreensaver-demo";

// MATE's and Xfce's screen savers: the folder under a data folder where they find the
// savers' desktop entries.
inline constexpr std::string_view kSaverEntryFolder = "applications/screensavers";
// Pagewheel's entry there, as the build installs it.
inline constexpr std::string_view kSaverEntryName = "pagewheel.desktop";

// Messages of "Set as default screen saver".
inline constexpr std::string_view kInstallTitle = "Set as default screen saver";
inline constexpr std::string_view kNoXScreenSaver =
    "No screen saver runs on this desktop, and XScreenSaver is not installed.\n\n"
    "Install it with:\n    sudo apt install xscreensaver\n\n"
    "Then click \"Set as default screen saver\" again to make Pagewheel the screen saver.";
inline constexpr std::string_view kNotRegistered =
    "Pagewheel could not be set as the screen saver.\n\n";
inline constexpr std::string_view kLineBreakInPath = "the path of the saver contains a line break";
inline constexpr std::string_view kStartXScreenSaverQuestion =
    "XScreenSaver is not running, so no screen saver starts when the computer is idle.\n\n"
    "Start XScreenSaver now, and at every login?";
inline constexpr std::string_view kNotInAutostart =
    "XScreenSaver runs now, but it could not be set to start at every login.\n\n";
inline constexpr std::string_view kLocksNow =
    "Pagewheel's password protection is on, so the screen saver now locks the screen when "
    "Pagewheel starts.\n\n";
inline std::string LocksWithLoginPasswordMessage() {
  return std::string(kLocksNow) + std::string(texts::kLoginPasswordUnlocksMessage);
}
// Where MATE's or Xfce's screen saver cannot run Pagewheel from where it is: the saver's
// name, this text, the command that links Pagewheel into the saver's folders, then the
// last line.
inline constexpr std::string_view kNeedsSaverLink =
    " runs screen savers only from its own folders.\n\n"
    "Make Pagewheel one of them with:\n    ";
inline constexpr std::string_view kClickAgain =
    "\n\nThen click \"Set as default screen saver\" again.";

}  // namespace pgw::launcher_texts
