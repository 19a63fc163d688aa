/*
 * Decides from the arguments and XSCREENSAVER_WINDOW which window, if any, a host asks the show to
 * draw into. DecideHost tries the guard switches first, then -window-id, then -root and the
 * variable. InGuardWindow and InWindow turn the text found into a Guard, Window or Refused
 * request. Numbers are parsed digit by digit, so signs, blanks and overflow are refused rather
 * than wrapped.
 */
#include "saver/startup/host_request.h"

#include <algorithm>
#include <limits>

#include "saver/settings/blanks.h"
#include "saver/texts.h"

namespace pgw {
namespace {

// "-name" or "--name".
bool IsSwitch(std::string_view argument, std::string_view name) {
  if (!argument.starts_with('-')) return false;
  // Only one or two dashes are stripped, so "---root" leaves "-root" and matches nothing.
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument == name;
}

// The value after the switch `name`, where the switch is there; `missing` where the
// switch is the last argument.
std::optional<std::string_view> ValueOf(const std::vector<std::string>& arguments,
                                        std::string_view name, bool& missing) {
  // Only the first occurrence of the switch counts.
  const auto found = std::find_if(arguments.begin(), arguments.end(),
                                  [name](const std::string& a) { return IsSwitch(a, name); });
  if (found == arguments.end()) return std::nullopt;
  if (found + 1 == arguments.end()) {
    // Never cleared here, so in DecideHost a guard switch left without its value stays flagged
    // through the second lookup.
    missing = true;
    return std::nullopt;
  }
  // The next argument is taken even when it is a switch itself: "-window-id -root" is refused as
  // "not a window id: -root".
  return *(found + 1);
}

// A file descriptor in decimal.
std::optional<int> ParseDescriptor(std::string_view text) {
  // At most nine digits keeps the value below 1,000,000,000, inside int, so the loop cannot
  // overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

HostRequest InGuardWindow(std::optional<std::string_view> id, std::optional<std::string_view> fd) {
  if (!id || !fd) return {HostRequest::Kind::Refused, 0, std::string(texts::kNoGuardWindowMessage)};
  const std::optional<std::uint32_t> window = ParseWindowId(*id);
  if (!window) {
    return {HostRequest::Kind::Refused, 0,
            std::string(texts::kBadWindowIdMessage) + std::string(*id)};
  }
  const std::optional<int> channel = ParseDescriptor(*fd);
  if (!channel) {
    return {HostRequest::Kind::Refused, 0,
            std::string(texts::kBadGuardChannelMessage) + std::string(*fd)};
  }
  return {HostRequest::Kind::Guard, *window, {}, *channel};
}

HostRequest InWindow(std::string_view id, std::string_view refusal) {
  if (std::optional<std::uint32_t> window = ParseWindowId(id)) {
    return {HostRequest::Kind::Window, *window, {}};
  }
  return {HostRequest::Kind::Refused, 0, std::string(refusal) + std::string(id)};
}

}  // namespace

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  unsigned base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  // An empty string and a bare "0x" are refused here.
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    // Checked on 64 bits after each digit, before any wrap: "0x100000000" is refused.
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  // "0" and "0x0" are refused.
  if (value == 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

HostRequest DecideHost(const std::vector<std::string>& arguments, const char* hostWindow) {
  const bool variableSet = hostWindow != nullptr && *hostWindow != '\0';
  bool missing = false;
  const std::optional<std::string_view> guardWindow =
      ValueOf(arguments, texts::kGuardWindowSwitch, missing);
  const std::optional<std::string_view> guardChannel =
      ValueOf(arguments, texts::kGuardChannelSwitch, missing);
  // Any guard switch, even one without its value, takes the guard path, and -window-id, -root and
  // the variable are then not looked at.
  if (guardWindow || guardChannel || missing) return InGuardWindow(guardWindow, guardChannel);
  bool noWindowId = false;
  if (const std::optional<std::string_view> windowId =
          ValueOf(arguments, texts::kWindowIdSwitch, noWindowId)) {
    return InWindow(*windowId, texts::kBadWindowIdMessage);
  }
  // A trailing -window-id is refused rather than falling back to the variable.
  if (noWindowId) return {HostRequest::Kind::Refused, 0, std::string(texts::kNoWindowIdMessage)};
  const bool root = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
    return IsSwitch(a, texts::kRootSwitch);
  });
  // With the variable set, -root falls through and draws into the variable's window instead.
  if (root && !variableSet) return {HostRequest::Kind::Root, 0, {}};
  if (!variableSet) return {};
  // With the variable set and no -root, a first argument starting with '/' after TrimBlanks keeps
  // the saver's own modes, and the variable is ignored.
  if (!root && !arguments.empty() && TrimBlanks(arguments.front()).starts_with('/')) return {};
  return InWindow(hostWindow, texts::kBadHostVariableMessage);
}

}  // namespace pgw
