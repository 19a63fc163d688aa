// The settings window's state as the settings file takes it, and the file's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saver/settings/saver_settings.h"

namespace pgw {

// What the settings window's controls hold. A choice between option buttons of which
// none is selected is empty, and its line is left out of the file.
struct SettingsForm {
  std::vector<std::string> entries;  // the entry list, in order
  bool workOffline = false;
  bool musicEnabled = false;
  std::string musicFile;
  std::string musicRepeat;  // empty is written as "1"
  std::int32_t musicVolume = 3500;
  std::string withholdSeconds;
  std::optional<bool> randomOrder;
  std::optional<std::string> displaySize;  // "Full", or the window size text
  std::string backColor;
  bool hideMouse = true;
  std::optional<std::string> exitMode;  // "1" or "2"
  bool hideScrollBars = false;
  MonitorMode monitors = MonitorMode::Each;
  bool clockEnabled = false;
  std::optional<int> clockSizeIndex;      // 0 to 4
  std::optional<int> clockPositionIndex;  // 0 to 4
  std::uint32_t clockBackColor = 0;
  std::uint32_t clockForeColor = 0xFFFFFF;
  std::optional<std::int16_t> clockType;  // 1 to 4
  bool passwordProtection = false;
  std::string password;  // as typed; the file holds it scrambled
  std::optional<std::int16_t> effectCode;
};

// Completes an enabled clock's choices as the writer needs them: the first size and
// position when none is chosen, and the first format.
void NormaliseClock(SettingsForm& form);

// The settings file for `form`, written over the old file's text `oldFile`: the program's
// sections and keys come from the form, line by line with CR LF in the file's fixed order;
// every other line (the user's sections, keys and comments) stays byte for byte in its
// order and place. The program's keys that the form does not give (a removed entry, an
// option not chosen) go. Without an old file, the program's lines alone.
// A value of the form holding a line break (CR or LF) would end its line there and put
// lines of its own into the file, whatever window handed it over: such a form gives no
// text, and `refusal` says which value it is (the first, in the file's order).
std::optional<std::string> SettingsFileText(const SettingsForm& form, std::string_view oldFile,
                                            std::string& refusal);

}  // namespace pgw
