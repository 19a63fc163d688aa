/*
 * Describes the MATE and Xfce savers as constant records of names and commands, and picks the one
 * that runs. It also reads a printed theme list, turns an entry file name into a theme name, and
 * finds the entry in the data folders. The installers take these records and run their commands.
 */
#include "launcher/session_saver.h"

#include <filesystem>

#include "launcher/texts.h"

namespace pgw {
namespace {

namespace t = launcher_texts;

// The settings channel of Xfce's saver.
constexpr const char* kXfceChannel = "xfce4-screensaver";

// Each command is a gsettings `set` on org.mate.screensaver. The theme goes in as a one-element
// list: "screensavers-x" becomes "['screensavers-x']". With `lock` false, the lock setting is left
// as it was, not turned off.
std::vector<Command> MateCommands(const std::string& theme, bool lock) {
  const auto set = [](std::string key, std::string value) {
    return Command{"gsettings", "set", "org.mate.screensaver", std::move(key), std::move(value)};
  };
  std::vector<Command> commands = {set("mode", "single"), set("themes", "['" + theme + "']"),
                                   set("idle-activation-enabled", "true")};
  if (lock) commands.push_back(set("lock-enabled", "true"));
  return commands;
}

std::vector<Command> XfceCommands(const std::string& theme, bool lock) {
  const auto set = [](std::string property, std::string type, std::string value) {
    // `-n` creates the property where it is missing and `-t` gives its type, so each command sets
    // one property whether or not it exists.
    return Command{"xfconf-query", "-c", kXfceChannel,    "-p", std::move(property),
                   "-n",           "-t", std::move(type), "-s", std::move(value)};
  };
  Command themes = set("/saver/themes/list", "string", theme);
  // The single theme is stored as a one-element array rather than a plain string.
  themes.push_back("--force-array");
  // Its modes are numbered: blank only, random, single.
  std::vector<Command> commands = {set("/saver/enabled", "bool", "true"),
                                   set("/saver/mode", "int", "2"), themes,
                                   set("/saver/idle-activation/enabled", "bool", "true")};
  // As with MATE, the lock is only ever turned on here and never off.
  if (lock) {
    commands.push_back(set("/lock/enabled", "bool", "true"));
    commands.push_back(set("/lock/saver-activation/enabled", "bool", "true"));
  }
  return commands;
}

// MATE's saver locks whenever asked, unless the administrator's lockdown turns its lock
// off ("lock-enabled" only says whether it locks once idle).
bool MateLocksWhenAsked(std::optional<bool> lockDisabled) {
  // Only a printed false means the lock is not disabled. A printed true, or nothing printed, gives
  // false.
  return lockDisabled == false;
}

// Xfce's saver locks when asked while its lock is on, as it is where nobody set it (the
// query then prints nothing).
bool XfceLocksWhenAsked(std::optional<bool> lockEnabled) {
  // Nothing printed counts as the lock being on.
  return lockEnabled.value_or(true);
}

}  // namespace

const SessionSaver& MateSaver() {
  // The record is built once, on the first call, and the reference stays valid for the rest of the
  // program. The fields follow SessionSaver's order.
  static const SessionSaver saver{"MATE's screen saver",
                                  "org.mate.ScreenSaver",
                                  "mate-screensaver-preferences",
                                  "mate-screensaver",
                                  "mate-screensaver-command",
                                  MateCommands,
                                  {"gsettings", "get", "org.mate.lockdown", "disable-lock-screen"},
                                  MateLocksWhenAsked,
                                  {"gsettings", "get", "org.mate.screensaver", "themes"}};
  return saver;
}

const SessionSaver& XfceSaver() {
  static const SessionSaver saver{"Xfce's screen saver",
                                  "org.xfce.ScreenSaver",
                                  "xfce4-screensaver-preferences",
                                  "xfce4-screensaver",
                                  "xfce4-screensaver-command",
                                  XfceCommands,
                                  {"xfconf-query", "-c", kXfceChannel, "-p", "/lock/enabled"},
                                  XfceLocksWhenAsked,
                                  {"xfconf-query", "-c", kXfceChannel, "-p", "/saver/themes/list"}};
  return saver;
}

const SessionSaver* RunningSessionSaver(bool xscreensaverRuns,
                                        const std::function<bool(std::string_view)>& held) {
  // XScreenSaver takes precedence over both session savers.
  if (xscreensaverRuns) return nullptr;
  // MATE is asked first, so where both names are held, MATE's saver is chosen.
  for (const SessionSaver* saver : {&MateSaver(), &XfceSaver()}) {
    if (held(saver->busName)) return saver;
  }
  return nullptr;
}

bool ListsTheme(std::string_view printed, std::string_view theme) {
  // A name stands between quotes, or alone on its line.
  const auto bound = [](char c) { return c == '\'' || c == '\n' || c == '\r'; };
  // Each occurrence is tried, with the search resuming one character on. For theme
  // "screensavers-p" in "['screensavers-p2', 'screensavers-p']", the first hit is rejected because
  // '2' follows it. The second hit has a quote on each side and matches.
  for (std::size_t at = printed.find(theme); at != std::string_view::npos;
       at = printed.find(theme, at + 1)) {
    const std::size_t end = at + theme.size();
    if ((at == 0 || bound(printed[at - 1])) && (end == printed.size() || bound(printed[end]))) {
      return true;
    }
  }
  return false;
}

std::string SaverTheme(std::string_view entryName) {
  // The entry's id: its path below applications/, with "-" for "/".
  const std::string_view folder = t::kSaverEntryFolder.substr(t::kSaverEntryFolder.rfind('/') + 1);
  // A name without ".desktop" is kept whole, because `substr` with npos takes everything.
  const std::string_view stem = entryName.substr(0, entryName.rfind(".desktop"));
  return std::string(folder) + "-" + std::string(stem);
}

std::optional<std::string> FindSaverEntry(const std::vector<std::string>& folders,
                                          std::string_view entryName) {
  // Folders are tried in the given order, and the first one holding the entry wins.
  for (const std::string& folder : folders) {
    const std::string file =
        folder + "/" + std::string(t::kSaverEntryFolder) + "/" + std::string(entryName);
    std::error_code failure;
    // The error_code overload reports an unreadable path as "not a file" instead of throwing.
    if (std::filesystem::is_regular_file(file, failure)) return file;
  }
  return std::nullopt;
}

}  // namespace pgw
