// An X display of a test's own with several monitors side by side, as a desktop with more
// than one monitor shows them to Qt: Xorg on its dummy video driver, the monitors laid out
// with xrandr (Xvfb shows Qt a single screen).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace pgw::test {

// One monitor as the server lists it: the output that shows it and its place on the
// root window.
struct Monitor {
  std::string output;
  int x = 0, y = 0, width = 0, height = 0;
  bool primary = false;
  friend bool operator==(const Monitor&, const Monitor&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Monitor& monitor) {
    return out << monitor.output << ' ' << monitor.width << 'x' << monitor.height << '+'
               << monitor.x << '+' << monitor.y << (monitor.primary ? " primary" : "");
  }
};

class MonitorsDisplay {
 public:
  // Starts Xorg on a display number no other X server holds, then shows `count` monitors
  // of `size` ("WIDTHxHEIGHT") on its outputs DUMMY0, DUMMY1... left to right, the first
  // one primary, and waits until the server lists them all. The server itself needs
  // neither a virtual terminal nor input devices: the dummy driver opens no console.
  explicit MonitorsDisplay(int count = 2, const std::string& size = "1024x768") {
    if (std::sscanf(size.c_str(), "%dx%d", &width_, &height_) != 2) {
      error_ = "the monitors' size is not WIDTHxHEIGHT: ";
      error_ += size;
      return;
    }
    if (!StartServer() || !MakeMode()) return;
    std::vector<std::string> layout;
    for (int i = 0; i < count; ++i) {
      if (!Xrandr({"--addmode", OutputName(i), mode_})) return;
      const std::vector<std::string> on = TurnOnArguments(i);
      layout.insert(layout.end(), on.begin(), on.end());
      if (i == 0) layout.push_back("--primary");
    }
    if (!Xrandr(layout)) return;
    if (!WaitForMonitors("the monitors never showed", [count](const std::vector<Monitor>& now) {
          return static_cast<int>(now.size()) == count;
        })) {
      return;
    }
    name_ = display_;
  }
  ~MonitorsDisplay() {
    if (server_) server_->Terminate();
  }
  MonitorsDisplay(const MonitorsDisplay&) = delete;
  MonitorsDisplay& operator=(const MonitorsDisplay&) = delete;

  // ":N", or empty when the server or its monitors did not come up; error() says why.
  const std::string& name() const { return name_; }
  // Why the server did not start, or why the last change of its monitors failed.
  const std::string& error() const { return error_; }

  // The monitors the server lists now, left to right.
  std::vector<Monitor> Monitors() {
    std::vector<Monitor> monitors;
    const std::optional<std::string> listing = Xrandr({"--listmonitors"});
    if (!listing) return monitors;
    // " 1: +*DUMMY1 1024/271x768/203+1024+0  DUMMY1": '*' marks the primary monitor.
    static const std::regex line(R"(^\s*\d+: \+?(\*?)\S+ )"
                                 R"((\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)\s+(\S+)$)");
    std::istringstream lines(*listing);
    for (std::string text; std::getline(lines, text);) {
      std::smatch part;
      if (!std::regex_match(text, part, line)) continue;
      monitors.push_back({.output = part[6],
                          .x = std::stoi(part[4]),
                          .y = std::stoi(part[5]),
                          .width = std::stoi(part[2]),
                          .height = std::stoi(part[3]),
                          .primary = part[1] == "*"});
    }
    std::sort(monitors.begin(), monitors.end(), [](const Monitor& a, const Monitor& b) {
      return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return monitors;
  }

  // Turns monitor `i` off, as when it is unplugged, and waits until the server no longer
  // lists it; the root window shrinks to the monitors left.
  bool TurnOff(int i) {
    return Xrandr({"--output", OutputName(i), "--off"}) &&
           WaitForMonitors(OutputName(i) + " is still listed",
                           [this, i](const std::vector<Monitor>& now) { return !Lists(now, i); });
  }
  // Turns monitor `i` on again at its place, right of the one before it.
  bool TurnOn(int i) {
    return Xrandr(TurnOnArguments(i)) &&
           WaitForMonitors(OutputName(i) + " is not listed",
                           [this, i](const std::vector<Monitor>& now) { return Lists(now, i); });
  }
  // Makes monitor `i` the primary one.
  bool SetPrimary(int i) {
    return Xrandr({"--output", OutputName(i), "--primary"}) &&
           WaitForMonitors(OutputName(i) + " is not the primary monitor",
                           [this, i](const std::vector<Monitor>& now) {
                             return std::any_of(now.begin(), now.end(), [&](const Monitor& m) {
                               return m.output == OutputName(i) && m.primary;
                             });
                           });
  }

 private:
  static std::string OutputName(int i) {
    std::string name = "DUMMY";
    name += std::to_string(i);
    return name;
  }
  static bool Lists(const std::vector<Monitor>& monitors, int i) {
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const Monitor& m) { return m.output == OutputName(i); });
  }

  // Xorg with a configuration of its own in the temporary folder, where its log goes too.
  // AutoAddDevices off keeps the machine's own keyboard and mouse away from it, AutoAddGPU
  // off its graphics cards: the server drives the dummy device alone, whose framebuffer
  // holds up to 4096x2160.
  bool StartServer() {
    const std::string config = folder_.Write("xorg.conf", R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 4096 2160
  EndSubSection
EndSection
)");
    int pipe[2];
    if (::pipe(pipe) != 0) {
      error_ = "no pipe for Xorg's display number";
      return false;
    }
    // Xorg names the number it took once it takes connections.
    server_.emplace(
        LoggedTo(folder_.File("Xorg.out"),
                 {"Xorg", "-displayfd", std::to_string(pipe[1]), "-config", config, "-logfile",
                  folder_.File("Xorg.log"), "-noreset", "-nolisten", "tcp"}));
    ::close(pipe[1]);
    const std::optional<std::string> number = ReadLine(pipe[0]);
    ::close(pipe[0]);
    if (!number || number->empty()) {
      error_ = "Xorg did not start:\n";
      error_ += ReadFile(folder_.File("Xorg.out"));
      return false;
    }
    display_ = ":";
    display_ += *number;
    return true;
  }

  // The monitors' mode, under the name cvt gives it ("1024x768_60.00"), from cvt's timings.
  bool MakeMode() {
    std::string command = "cvt ";
    command += std::to_string(width_);
    command += ' ';
    command += std::to_string(height_);
    const std::string timings = Output(command);
    // # 1024x768 59.92 Hz (CVT 0.79M3) hsync: 47.82 kHz; pclk: 63.50 MHz
    // Modeline "1024x768_60.00"   63.50  1024 1072 1176 1328  768 771 775 798 -hsync +vsync
    const std::string modeline = "Modeline \"";
    const std::size_t start = timings.find(modeline);
    if (start == std::string::npos) {
      error_ = "cvt gave no mode for the monitors: ";
      error_ += timings;
      return false;
    }
    std::istringstream words(timings.substr(start + modeline.size() - 1));
    std::vector<std::string> newmode = {"--newmode"};
    for (std::string word; words >> word;) newmode.push_back(word);
    mode_ = newmode[1].substr(1, newmode[1].size() - 2);  // without its quotes
    newmode[1] = mode_;
    return Xrandr(newmode).has_value();
  }

  // xrandr's words that show monitor `i` at its place: the monitors lie left to right.
  std::vector<std::string> TurnOnArguments(int i) const {
    std::string place = std::to_string(i * width_);
    place += "x0";
    return {"--output", OutputName(i), "--mode", mode_, "--pos", place};
  }

  // Runs xrandr on this display alone and gives what it printed; nothing, with the reason
  // in error_, when it fails.
  std::optional<std::string> Xrandr(const std::vector<std::string>& arguments) {
    std::string display = "DISPLAY=";
    display += display_;
    std::vector<std::string> command = {"env", display, "xrandr"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const std::string log = folder_.Write("xrandr.out", "");
    if (RunToEnd(LoggedTo(log, command)) == 0) return ReadFile(log);
    error_ = "xrandr";
    for (const std::string& argument : arguments) {
      error_ += ' ';
      error_ += argument;
    }
    error_ += " failed: ";
    error_ += ReadFile(log);
    return std::nullopt;
  }

  // Waits until the server's monitors are as `wanted`; else says `failure` and what the
  // server lists.
  bool WaitForMonitors(const std::string& failure,
                       const std::function<bool(const std::vector<Monitor>&)>& wanted) {
    if (WaitFor([&] { return wanted(Monitors()); })) return true;
    std::ostringstream text;
    text << failure << "; the server lists:";
    for (const Monitor& monitor : Monitors()) text << "\n  " << monitor;
    error_ = text.str();
    return false;
  }

  TempFolder folder_;
  std::optional<ChildProcess> server_;
  std::string display_;  // the server's ":N" once it runs
  std::string name_;     // display_ once the monitors are up
  std::string error_;
  int width_ = 0, height_ = 0;
  std::string mode_;
};

}  // namespace pgw::test
