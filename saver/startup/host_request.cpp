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
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument == name;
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
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

HostRequest DecideHost(const std::vector<std::string>& arguments, const char* hostWindow) {
  const bool variableSet = hostWindow != nullptr && *hostWindow != '\0';
  const auto windowId = std::find_if(arguments.begin(), arguments.end(), [](const std::string& a) {
    return IsSwitch(a, texts::kWindowIdSwitch);
  });
  if (windowId != arguments.end()) {
    if (windowId + 1 == arguments.end()) {
      return {HostRequest::Kind::Refused, 0, std::string(texts::kNoWindowIdMessage)};
    }
    return InWindow(*(windowId + 1), texts::kBadWindowIdMessage);
  }
  const bool root = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
    return IsSwitch(a, texts::kRootSwitch);
  });
  if (root && !variableSet) return {HostRequest::Kind::Root, 0, {}};
  if (!variableSet) return {};
  if (!root && !arguments.empty() && TrimBlanks(arguments.front()).starts_with('/')) return {};
  return InWindow(hostWindow, texts::kBadHostVariableMessage);
}

}  // namespace pgw
