// The one settings record of a saver process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "saver/settings/entry_list.h"
#include "saver/texts.h"

namespace pgw {

// How the show ends: on a move of the pointer or a key, or by a click on the exit bar.
enum class ExitMode { OnMove, ByBar };

// What the show puts on the monitors: on each its own entry, on every one the same entry,
// or the show on the primary monitor alone and the background colour on the others.
enum class MonitorMode { Each, Same, One };

// Filled by LoadSettings at start-up and read by every window of the saver. Each value is
// read from its text once, by the rules of the settings table; a number or colour the
// text does not give is empty. Three texts stay as the file has them, because the
// settings window shows them and saves them back as they were: the withhold time, the
// window size and the background colour.
struct SaverSettings {
  std::string SettingsPath;

  EntryList Pages;
  // Entries of the file that the record cannot hold, which a save leaves out: beyond
  // Page1500, or under a page key that came before.
  std::int32_t EntriesNotKept = 0;
  bool WorkOffline = false;

  bool MusicEnabled = false;
  std::string MusicFile;
  std::optional<double> MusicVolume;  // the loudness, 0 to 3500 as the sound page sets it
  std::optional<double> MusicRepeat;  // how many times the music plays

  std::string WithholdSeconds;
  bool RandomOrder = false;
  std::string DisplaySize;                    // "Full", or a window size such as "800x600"
  std::string BackColor{texts::kWhiteColor};  // a colour number; white when none is given
  bool HideMouse = false;
  ExitMode Exit = ExitMode::OnMove;
  bool HideScrollBars = false;
  MonitorMode Monitors = MonitorMode::Each;

  bool ClockEnabled = false;
  std::optional<std::int32_t> ClockSizeIndex;  // the size list's item, 0 to 4
  int ClockFontPoints = 0;                     // the clock's font size; 0 for none chosen
  std::optional<std::int32_t> ClockPosition;   // the corner or centre, 0 to 4
  std::optional<std::uint32_t> ClockBackColor;
  std::optional<std::uint32_t> ClockForeColor;
  std::int16_t ClockType = 0;

  std::int16_t EffectCode = 0;

  bool PasswordProtection = false;
  std::string Password;
};

}  // namespace pgw
