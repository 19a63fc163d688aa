// The show on two monitors side by side, on an X server of the test's own (Xorg with the
// dummy driver): Pagewheel.scr /S with pages in distinct colours, each monitor read back
// from the screen, driven by a real pointer and keyboard (xdotool).
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/grab_probe.h"
#include "tests/support/monitors_display.h"
#include "tests/support/processes.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_manager.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

namespace pgw {
namespace {

using test::kBlue;
using test::kGreen;
using test::kGrey;
using test::kRed;
using test::Rgb;
using test::Xdotool;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Where a monitor is read: its centre and, a little inside, its four corners.
struct Spot {
  int x, y;
};
std::vector<Spot> SpotsOf(int monitor) {
  const int left = monitor * kWidth;
  return {{left + kWidth / 2, kHeight / 2},
          {left + 4, 4},
          {left + kWidth - 5, 4},
          {left + 4, kHeight - 5},
          {left + kWidth - 5, kHeight - 5}};
}

class TwoMonitors : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(display.name().empty())
        << "the two-monitor server did not start: " << display.error();
    setenv("DISPLAY", display.name().c_str(), 1);
    pixels.emplace();
    saver = test::CopySaverInto(folder.path());
    red = folder.Write("red.htm", test::ColourPage(kRed));
    green = folder.Write("green.htm", test::ColourPage(kGreen));
    blue = folder.Write("blue.htm", test::ColourPage(kBlue));
    Xdotool({"mousemove", "600", "500"});
  }

  // Starts the show on the three pages with these [Display] lines.
  void Start(const std::string& lines) {
    std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
        << test::SettingsText({red, green, blue}, lines);
    show.emplace(std::vector<std::string>{saver, "/S"}, outputs);
    ASSERT_TRUE(show->started());
  }

  // Starts the show of the same entry on both monitors under the password "Open Sesame",
  // with these [Display] lines besides, where no session lock takes over (no session bus,
  // no loginctl or xdg-screensaver on the path): its own panel is the way out.
  void StartProtected(const std::string& lines) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
    setenv("PATH", folder.path().c_str(), 1);
    Start("Monitors=same\r\nWithold=60\r\nProtection=true\r\nPassword=" +
          test::Scrambled("Open Sesame") + "\r\n" + lines);
    setenv("PATH", path.c_str(), 1);
  }

  // The colour that covers the whole monitor (centre and corners alike), if one does.
  std::optional<Rgb> Cover(int monitor) {
    std::optional<Rgb> colour;
    for (const Spot& spot : SpotsOf(monitor)) {
      const Rgb here = pixels->At(spot.x, spot.y);
      if (colour && *colour != here) return std::nullopt;
      colour = here;
    }
    return colour;
  }
  static bool IsEntry(const std::optional<Rgb>& colour) {
    return colour && (*colour == kRed || *colour == kGreen || *colour == kBlue);
  }
  // Waits until both monitors are covered by entries (or, for `second`, by that colour).
  bool BothCovered(std::optional<Rgb> second = std::nullopt) {
    return test::WaitFor([&] {
      const std::optional<Rgb> right = Cover(1);
      return IsEntry(Cover(0)) && (second ? right == second : IsEntry(right));
    });
  }
  std::string Describe(int monitor) {
    std::string text;
    for (const Spot& spot : SpotsOf(monitor)) {
      text += test::Describe(pixels->At(spot.x, spot.y));
      text += ' ';
    }
    return text;
  }

  test::MonitorsDisplay display;
  std::optional<test::ScreenPixels> pixels;  // made once DISPLAY names the server
  test::TempFolder folder;
  std::string saver;
  std::string red, green, blue;
  test::ChildOutputs outputs;
  std::optional<test::ChildProcess> show;
};

// Each monitor covered, in each of the three modes; the modes differ in what the second
// monitor shows.
TEST_F(TwoMonitors, EveryMonitorCoveredInEachMode) {
  struct Row {
    const char* lines;
    const char* second;  // "other": another entry than the first monitor's; "same"; "grey"
  };
  for (const Row& row : {Row{"", "other"}, Row{"Monitors=each\r\n", "other"},
                         Row{"Monitors=same\r\n", "same"}, Row{"Monitors=one\r\n", "grey"}}) {
    SCOPED_TRACE(row.lines);
    Start(std::string(row.lines) + "Withold=60\r\nBackcolor=8421504\r\n");
    const std::string second = row.second;
    ASSERT_TRUE(BothCovered(second == "grey" ? std::optional<Rgb>(kGrey) : std::nullopt))
        << "first monitor: " << Describe(0) << "; second: " << Describe(1)
        << (show->Running() ? "" : "; the show has ended");
    EXPECT_EQ(Cover(0), kRed);
    if (second == "other") {
      EXPECT_EQ(Cover(1), kGreen);
    } else if (second == "same") {
      EXPECT_EQ(Cover(1), kRed);
    }
    Xdotool({"key", "space"});
    ASSERT_EQ(show->WaitForExit(), 0);
  }
}

// With a different entry on each, a change of entry changes both monitors, to entries
// that still differ.
TEST_F(TwoMonitors, EachMonitorChangesToItsOwnNextEntry) {
  Start("Monitors=each\r\nWithold=2\r\nEfekat=14\r\n");
  ASSERT_TRUE(BothCovered()) << Describe(0) << "/ " << Describe(1);
  ASSERT_EQ(Cover(0), kRed);
  ASSERT_EQ(Cover(1), kGreen);
  // Entries 0 and 1, then 2 and 0: blue on the first monitor, red on the second.
  EXPECT_TRUE(test::WaitFor([&] { return Cover(0) == kBlue && Cover(1) == kRed; },
                            std::chrono::seconds(20)))
      << Describe(0) << "/ " << Describe(1);
}

// The pointer moved on the second monitor ends the show.
TEST_F(TwoMonitors, PointerMoveOnTheSecondMonitorEndsTheShow) {
  Start("Withold=60\r\n");
  ASSERT_TRUE(BothCovered());
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(1500)));
  Xdotool({"mousemove", "1500", "400"});
  EXPECT_EQ(show->WaitForExit(), 0);
}

// Under protection without a session lock, the password panel opens on the monitor that
// holds the pointer, both monitors stay covered while it shows, and the password typed
// there ends the show.
TEST_F(TwoMonitors, PasswordPanelOnTheMonitorWithThePointer) {
  StartProtected("");
  ASSERT_TRUE(BothCovered(kRed));
  // The show lets the pointer's moves pass in its first moments, which may outlast the
  // first entry's reveal: the pointer goes on moving on the second monitor until the
  // panel's light face covers its middle.
  int moves = 0;
  ASSERT_TRUE(test::WaitFor([&] {
    Xdotool({"mousemove", std::to_string(1500 + ++moves % 2 * 20), "400"});
    return pixels->At(kWidth + kWidth / 2, kHeight / 2) != kRed;
  })) << "the password panel never opened on the second monitor";
  EXPECT_EQ(pixels->At(kWidth / 2, kHeight / 2), kRed);
  for (int monitor : {0, 1}) {
    const std::vector<Spot> spots = SpotsOf(monitor);
    for (std::size_t i = 1; i < spots.size(); ++i) {
      EXPECT_EQ(pixels->At(spots[i].x, spots[i].y), kRed) << "monitor " << monitor;
    }
  }
  Xdotool({"type", "Open Sesam"});
  test::GrabProbe probe;
  EXPECT_TRUE(probe.KeyboardHeld()) << "the keyboard is free to take";
  EXPECT_TRUE(probe.PointerHeld()) << "the pointer is free to take";
  Xdotool({"type", "e"});
  EXPECT_EQ(show->WaitForExit(), 0) << "the password did not reach the show";
}

// The show of a protected desktop killed: both monitors stay covered in the background
// colour, and the grabs held, until the guard's new show covers them with entries again.
TEST_F(TwoMonitors, ProtectedShowThatDiesLeavesEveryMonitorCovered) {
  StartProtected("Backcolor=8421504\r\n");
  ASSERT_TRUE(BothCovered(kRed));
  const pid_t shown = test::ShowUnderTheGuard(show->pid(), saver);
  ASSERT_GT(shown, 0);
  for (pid_t pid : test::Descendants(shown)) ::kill(pid, SIGKILL);
  ::kill(shown, SIGKILL);
  std::vector<int> uncovered;
  bool grabsFree = false;
  test::GrabProbe probe;
  EXPECT_TRUE(test::WaitFor(
      [&] {
        // A spot may turn from grey to red as another is read: each spot is one or the other.
        for (int monitor : {0, 1}) {
          for (const Spot& spot : SpotsOf(monitor)) {
            const Rgb here = pixels->At(spot.x, spot.y);
            if (here != kRed && here != kGrey) uncovered.push_back(monitor);
          }
        }
        grabsFree = grabsFree || !probe.KeyboardHeld() || !probe.PointerHeld();
        const pid_t now = test::ShowUnderTheGuard(show->pid(), saver);
        return now != 0 && now != shown && Cover(0) == kRed && Cover(1) == kRed;
      },
      std::chrono::seconds(60)))
      << "the show never came back on both monitors";
  EXPECT_TRUE(uncovered.empty()) << "monitor " << uncovered.front() << " was not covered";
  EXPECT_FALSE(grabsFree) << "another client could take the keyboard or the pointer";
  Xdotool({"key", "space"});
  ASSERT_TRUE(test::WaitFor([&] { return Cover(0) != kRed; })) << "the panel never opened";
  Xdotool({"type", "Open Sesame"});
  EXPECT_EQ(show->WaitForExit(), 0);
}

// A monitor turned off while the show runs loses its view, and the show goes on; turned
// on again, it is covered again.
TEST_F(TwoMonitors, MonitorTurnedOffAndOnIsCoveredAgain) {
  Start("Monitors=same\r\nWithold=60\r\n");
  ASSERT_TRUE(BothCovered(kRed));
  ASSERT_TRUE(display.TurnOff(1));
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(1500)));
  EXPECT_EQ(Cover(0), kRed);
  ASSERT_TRUE(display.TurnOn(1));
  EXPECT_TRUE(BothCovered(kRed)) << "the second monitor: " << Describe(1)
                                 << (show->Running() ? "" : "; the show has ended");
  Xdotool({"key", "space"});
  EXPECT_EQ(show->WaitForExit(), 0);
}

// With only the primary monitor showing entries, the show follows the primary when it
// moves to the other monitor; the one it left shows the background colour.
TEST_F(TwoMonitors, ShowMovesWithThePrimaryMonitor) {
  Start("Monitors=one\r\nWithold=60\r\nBackcolor=8421504\r\n");
  ASSERT_TRUE(BothCovered(kGrey));
  ASSERT_EQ(Cover(0), kRed);
  ASSERT_TRUE(display.SetPrimary(1));
  EXPECT_TRUE(test::WaitFor([&] { return Cover(0) == kGrey && Cover(1) == kRed; }))
      << "first monitor: " << Describe(0) << "; second: " << Describe(1);
  EXPECT_TRUE(show->Running());
}

// A screen saver host runs one copy per monitor, each in a window of its own: with a
// different entry on each, the copy on the second monitor starts one entry further on;
// with the same entry, both start on the first.
TEST_F(TwoMonitors, HostedCopiesStartByTheirMonitor) {
  struct Row {
    const char* lines;
    Rgb second;
  };
  for (const Row& row : {Row{"Monitors=each\r\n", kGreen}, Row{"Monitors=same\r\n", kRed}}) {
    SCOPED_TRACE(row.lines);
    std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
        << test::SettingsText({red, green, blue}, std::string(row.lines) + "Withold=60\r\n");
    test::X11WindowsMaker hosts;
    ASSERT_TRUE(hosts.ok());
    std::optional<test::ChildProcess> copies[2];
    for (int monitor : {0, 1}) {
      const Window host = hosts.Make(hosts.root(), monitor * kWidth, 0, kWidth, kHeight);
      hosts.Show(host);
      hosts.Sync();
      copies[monitor].emplace(std::vector<std::string>{saver, "-window-id", std::to_string(host)},
                              outputs);
    }
    EXPECT_TRUE(BothCovered(row.second))
        << "first monitor: " << Describe(0) << "; second: " << Describe(1);
    EXPECT_EQ(Cover(0), kRed);
    for (std::optional<test::ChildProcess>& copy : copies) copy->Terminate();
  }
}

// Under a window manager each view asks for full screen on its own monitor: both are
// covered, not one monitor twice. The second comes after the first and leaves it the
// active window.
TEST_F(TwoMonitors, EachViewFullScreenOnItsMonitorUnderAWindowManager) {
  ASSERT_TRUE(test::OnPath("openbox")) << "openbox is missing: run tools/deps.sh";
  test::ChildProcess windowManager(test::OpenboxCommand(folder));
  ASSERT_TRUE(test::WaitFor(test::WindowManagerRuns)) << "openbox did not take the display";
  Start("Monitors=each\r\nWithold=60\r\n");
  EXPECT_TRUE(BothCovered()) << "first monitor: " << Describe(0) << "; second: " << Describe(1);
  EXPECT_EQ(Cover(0), kRed);
  EXPECT_EQ(Cover(1), kGreen);
  EXPECT_EQ(test::Output("xdotool getactivewindow getwindowgeometry --shell | grep '^X='"), "X=0")
      << "the second monitor's view took the keyboard";
  show->Terminate();
  windowManager.Terminate();
}

}  // namespace
}  // namespace pgw
