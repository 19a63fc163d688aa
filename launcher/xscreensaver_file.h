// XScreenSaver's settings file, ~/.xscreensaver: read as XScreenSaver reads it, and
// edited so that the saver is its one display mode while every other line stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pgw {

// One entry of the `programs:` list as XScreenSaver reads it: "-" disables it, a visual
// such as "GL:" may come next, then a quoted name, then the shell command.
struct XScreenSaverProgram {
  bool enabled = true;
  std::string visual;
  std::string name;
  std::string command;
};

// The entries of the `programs:` list of `file`, in XScreenSaver's order and count (their
// place is what `selected:` holds), or nothing when the file has no such list.
std::optional<std::vector<XScreenSaverProgram>> XScreenSaverPrograms(std::string_view file);

// The value of the setting `key` in `file` as XScreenSaver reads it (the last one wins),
// or nothing when it is not there.
std::optional<std::string> XScreenSaverSetting(std::string_view file, std::string_view key);

// The program a shell command runs: its first word with /bin/sh's quoting removed.
std::string CommandProgram(std::string_view command);

// Whether `path` can stand in a command as it is: /bin/sh takes it as one word with no
// quoting, and XScreenSaver's settings window, which takes the command's text up to its
// first blank as the program (quotes and all) to see whether it is installed and which
// description it has, finds the file.
bool StandsUnquoted(std::string_view path);

// `path` as one word for /bin/sh: as it is where it stands unquoted, else in single
// quotes.
std::string ShellWord(std::string_view path);

// The saver's entry as it is written in the file: the name "Pagewheel", then `saverPath`,
// then -root; backslashes doubled for the file's escapes. The path stands as it is where
// it can (XScreenSaver's settings window then finds the program installed), and quoted
// for /bin/sh where it must be (blanks, quotes, shell characters): XScreenSaver still runs
// it, but lists it as not installed.
std::string XScreenSaverEntry(const std::string& saverPath);

// Puts into `text` the file `file` (empty when there is none) with the saver at
// `saverPath` registered and chosen: its entry in `programs:` (an entry named Pagewheel,
// or running this or another Pagewheel.scr, is taken over; otherwise a new one comes
// first), `mode: one`, and `selected:` the entry's place. Lines that need no change stay
// byte for byte; a list, a mode or a selection the file lacks is added at its end.
// Registering a second time changes nothing. Fails, saying why in `error`, only for a
// path that cannot stand in the list (one with a line break).
bool RegisterWithXScreenSaver(std::string_view file, const std::string& saverPath,
                              std::string& text, std::string& error);

// `file` with XScreenSaver's screen lock on (`lock: True`) or off (`lock: False`): a lock
// setting that already says so (in any letter case) stays as it is, another value gives
// way, and a file without one gets it at its end. Every other line stays byte for byte.
std::string SetXScreenSaverLock(std::string_view file, bool on);

// Whether XScreenSaver shows the saver: its one display mode, the chosen entry runs a
// Pagewheel.scr.
bool XScreenSaverShowsSaver(std::string_view file);

}  // namespace pgw
