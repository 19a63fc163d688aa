// The screen savers of MATE and Xfce. Each runs the savers that desktop entries of the
// category Screensaver list under applications/screensavers/ in the data folders, each
// known as the theme "screensavers-" followed by the entry's name, and runs a theme's
// program only from a few folders of its own (XScreenSaver's display-mode folder among
// them), with XSCREENSAVER_WINDOW naming the window to draw in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pgw {

using Command = std::vector<std::string>;

struct SessionSaver {
  std::string_view name;         // as messages name it
  std::string_view busName;      // the name it holds on the session bus while it runs
  std::string_view preferences;  // its settings program
  std::string_view daemon;       // the program that runs it, and its remote control
  std::string_view control;
  // The commands that make `theme` its one saver, started whenever the session is idle,
  // and with `lock` turn its screen lock on.
  std::vector<Command> (*commands)(const std::string& theme, bool lock);
  // The command that prints its setting deciding whether it locks the screen when asked
  // to, and the rule that reads it: `locksWhenAsked` gets the value printed, or nothing
  // when the command ended without one.
  Command lockSetting;
  bool (*locksWhenAsked)(std::optional<bool> setting);
  // The command that prints the themes it runs.
  Command themesSetting;
};

const SessionSaver& MateSaver();
const SessionSaver& XfceSaver();

// The saver that "Set as default screen saver" registers with, other than XScreenSaver:
// none where XScreenSaver runs, else the first of MATE's and Xfce's whose bus name
// `held` says is taken; none where neither runs.
const SessionSaver* RunningSessionSaver(bool xscreensaverRuns,
                                        const std::function<bool(std::string_view)>& held);

// Whether what a saver's `themesSetting` printed names `theme`: as gsettings prints a list
// (['a', 'b']) or xfconf-query an array (one value a line).
bool ListsTheme(std::string_view printed, std::string_view theme);

// The theme the entry file `entryName` is known as: "screensavers-pagewheel" for
// "pagewheel.desktop".
std::string SaverTheme(std::string_view entryName);

// The file `entryName` under applications/screensavers/ in the first of `folders` that
// has it.
std::optional<std::string> FindSaverEntry(const std::vector<std::string>& folders,
                                          std::string_view entryName);

}  // namespace pgw
