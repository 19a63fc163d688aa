/*
 * Maps a command line in the Windows screen saver manner to a run mode. Only the first two
 * characters of the capitalized, trimmed line decide, except "/FIRST". DecideStartup also ends the
 * start when a window with one of the saver's captions is already open.
 */
#include "saver/startup/run_mode.h"

#include "saver/settings/blanks.h"
#include "saver/texts.h"

namespace pgw {
namespace {

// The command line without blanks around it, in capitals.
std::string NormalizedLine(std::string_view line) {
  std::string upper(TrimBlanks(line));
  for (char& c : upper) {
    // ASCII letters only, so other bytes pass unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Only the first two characters count: Windows may append ":handle" or " handle".
std::string_view SwitchOf(std::string_view normalized) {
  return normalized.substr(0, 2);
}

}  // namespace

std::optional<RunMode> ChooseRunMode(std::string_view commandLine) {
  const std::string line = NormalizedLine(commandLine);
  const std::string_view key = SwitchOf(line);
  // "/p 1234" becomes "/P 1234" with key "/P", so nothing runs.
  if (key == "/P") return std::nullopt;
  if (key == "/C") return RunMode::Configure;
  // A blank command line runs the show.
  if (key.empty() || key == "/S") return RunMode::Run;
  if (key == "/Y") return RunMode::Preview;
  // "/first" gets here because its key "/F" matched nothing above; "/Fx" gives Other.
  if (line.starts_with("/FIRST")) return RunMode::First;
  return RunMode::Other;
}

std::optional<RunMode> DecideStartup(std::string_view commandLine, WindowProbe& windows) {
  for (std::string_view caption : texts::kSingleInstanceCaptions) {
    // Open saver windows are probed before the line is read, so even "/P" ends here first.
    if (windows.HasWindowTitled(caption)) return std::nullopt;
  }
  std::optional<RunMode> mode = ChooseRunMode(commandLine);
  if (!mode) return std::nullopt;
  if (windows.HasWindowTitled(texts::kForeignAppCaption)) return std::nullopt;
  return mode;
}

std::string JoinArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace pgw
