// The variables that live beside the settings record while the settings window is open.
#pragma once

#include <string>

namespace pgw {

struct SettingsWindowState {
  // The sound file that the Sound page's Test button plays.
  std::string TestSoundFile;
  // The repeat count chosen on the Sound page, as decimal text; empty until the repeat
  // scroll bar first changes. The settings file gets "1" while it is empty.
  std::string DialogRepeat;
  // Set by "Save changes": the writer then only saves and starts no preview.
  bool SaveOnly = false;
  // Set by a save that turned the password protection on or changed its password.
  bool NewPassword = false;
};

}  // namespace pgw
