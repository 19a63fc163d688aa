// Whether a screen saver framework (XScreenSaver) hosts the show, and in which window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pgw {

struct HostRequest {
  enum class Kind {
    None,     // no host: the saver's own run modes decide
    Window,   // draw into `window`
    Root,     // draw into the root window of the screen
    Guard,    // draw into the guard's `window`, over every monitor; its channel is `channel`
    Refused,  // the window asked for is no window id: end with `problem`
  };
  Kind kind = Kind::None;
  std::uint32_t window = 0;
  std::string problem;
  int channel = -1;
};

// A window id in decimal or in hexadecimal after "0x": digits only, above 0 and within
// 32 bits, as X11 window ids are.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

// The host asked for by the arguments (without the program's own path) and the value of
// XSCREENSAVER_WINDOW (nullptr when it is not set; an empty value counts as not set):
// 0. "-guard-window ID -guard-channel FD", both, draw into the guard's window ID and talk
//    to the guard on the file descriptor FD (a decimal number);
// 1. "-window-id ID" draws into ID;
// 2. else "-root" draws into XSCREENSAVER_WINDOW when it is set, else into the root window;
// 3. else XSCREENSAVER_WINDOW alone draws into that window, unless the first argument is
//    one of the saver's own switches ("/S", "/C", "/P", "/Y", "/first"...), which keep
//    their meaning.
// A missing or bad id is refused, never guessed at.
HostRequest DecideHost(const std::vector<std::string>& arguments, const char* hostWindow);

}  // namespace pgw
