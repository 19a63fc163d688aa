// What "Set as default screen saver" asks of the desktop, as functions the installers
// take, so that tests can hand them stand-ins; and the desktop's own versions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pgw {

// A message to the user, its text and its title; it returns while the message shows, and
// `closed`, where given, runs once the user has closed it.
using ShowMessage = std::function<void(const std::string& text, const std::string& title,
                                       std::function<void()> closed)>;
// A question to the user; it returns while the question shows, and `answer` later gets
// whether the user said yes.
using AskYesNo = std::function<void(const std::string& text, const std::string& title,
                                    std::function<void(bool yes)> answer)>;
// The full path of a program found on PATH, or nothing.
using FindProgram = std::function<std::optional<std::string>(const std::string& name)>;
// Runs a command to its end; false, with what went wrong in `error`, where it could not
// start or did not end with code 0.
using RunCommand = std::function<bool(const std::vector<std::string>& command, std::string& error)>;

// Message boxes that open without waiting, the user's PATH, a command run for up to
// ten seconds.
void ShowMessageBox(const std::string& text, const std::string& title,
                    std::function<void()> closed);
void AskYesNoBox(const std::string& text, const std::string& title,
                 std::function<void(bool yes)> answer);
std::optional<std::string> FindOnPath(const std::string& name);
bool RunToEnd(const std::vector<std::string>& command, std::string& error);

// Whether a program holds `name` on the session bus; false without a session bus.
bool SessionBusNameHeld(std::string_view name);

// Whether the saver at `saverPath` has its password protection on, as its settings say.
bool SaverProtects(const std::string& saverPath);

}  // namespace pgw
