// The X display with several monitors that multi-monitor tests run on: its monitors as the
// server lists them, windows drawn on them and read back, monitors unplugged and plugged
// in again, the primary one moved, and the screens a Qt program sees there.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/colours.h"
#include "tests/support/monitors_display.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

using test::kGreen;
using test::Monitor;
using test::Rgb;

constexpr const char* kXorgMissing = "Xorg is not installed: tools/deps.sh installs it";

// The size of the root window, read by a new connection to `display`, which the server
// tells the size it has now.
std::pair<int, int> RootSize(const std::string& display) {
  test::ScreenPixels screen(display);
  // {-1, -1} never equals an expected size, so a server that refuses connections fails the
  // comparison.
  if (!screen.ok()) return {-1, -1};
  return {screen.width(), screen.height()};
}

// A window in one colour over the place of `monitor`, with no window manager to move it.
class ColouredWindow {
 public:
  ColouredWindow(const std::string& display, const Monitor& monitor, const Rgb& colour)
      : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) return;
    // Packs the colour as 0xRRGGBB: r=0, g=255, b=0 gives 0x00FF00.
    const unsigned long pixel = static_cast<unsigned long>(colour.r) << 16 |
                                static_cast<unsigned long>(colour.g) << 8 |
                                static_cast<unsigned long>(colour.b);
    const Window window =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), monitor.x, monitor.y,
                            monitor.width, monitor.height, 0, 0, pixel);
    // XSync makes the server handle the map before the constructor returns. The test still polls
    // the pixels, since drawing can lag behind the map.
    XMapRaised(display_, window);
    XSync(display_, False);
  }
  // The window goes with the connection that made it.
  ~ColouredWindow() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  ColouredWindow(const ColouredWindow&) = delete;
  ColouredWindow& operator=(const ColouredWindow&) = delete;

  bool ok() const { return display_ != nullptr; }

 private:
  Display* display_;
};

// What screens_probe printed on a display, and how it ended.
struct QtScreens {
  std::optional<int> exit;
  std::string output;
  // The lines that name a screen, sorted.
  std::vector<std::string> Screens() const {
    std::vector<std::string> screens;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      // Only lines that begin with an output name count, so other lines the probe prints are
      // ignored; sorting makes Qt's order of screens irrelevant.
      if (line.starts_with("DUMMY")) screens.push_back(line);
    }
    std::sort(screens.begin(), screens.end());
    return screens;
  }
};

// Runs a Qt program on `display` alone, whatever the test's own DISPLAY is, with a
// runtime folder of its own.
QtScreens ScreensQtSees(const std::string& display) {
  test::TempFolder folder;
  const std::string output = folder.File("screens.txt");
  std::string onDisplay = "DISPLAY=";
  onDisplay += display;
  std::string runtime = "XDG_RUNTIME_DIR=";
  runtime += folder.path();
  // env sets DISPLAY and XDG_RUNTIME_DIR for the probe alone, and QT_QPA_PLATFORM=xcb makes Qt
  // talk to the X server. What the probe prints lands in screens.txt, which is read after it
  // exits.
  test::ChildProcess probe(test::LoggedTo(
      output, {"env", onDisplay, runtime, "QT_QPA_PLATFORM=xcb", PGW_SCREENS_PROBE}));
  QtScreens seen;
  seen.exit = probe.WaitForExit();
  seen.output = test::ReadFile(output);
  return seen;
}

class MonitorsDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    // A machine without Xorg skips these tests instead of failing them.
    if (!test::OnPath("Xorg")) GTEST_SKIP() << kXorgMissing;
    display.emplace();
    // An empty name means the server or its monitors did not come up; error() carries the reason
    // into the failure.
    ASSERT_FALSE(display->name().empty()) << display->error();
  }

  // Held in an optional so it is built only after the skip check, and so a test can reset it to
  // stop the server early.
  std::optional<test::MonitorsDisplay> display;
};

struct LayoutCase {
  std::string name;
  int count;
  std::string size;
  std::vector<Monitor> monitors;
  // The root window's expected width and height: count times the monitor width, by the monitor
  // height.
  std::pair<int, int> root;
};

class MonitorsDisplayLayout : public testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    if (!test::OnPath("Xorg")) GTEST_SKIP() << kXorgMissing;
    display.emplace(GetParam().count, GetParam().size);
    ASSERT_FALSE(display->name().empty()) << display->error();
  }

  std::optional<test::MonitorsDisplay> display;
};

TEST_P(MonitorsDisplayLayout, ListsTheMonitorsLeftToRightOverTheWholeRoot) {
  EXPECT_EQ(display->Monitors(), GetParam().monitors);
  EXPECT_EQ(RootSize(display->name()), GetParam().root);
}

// The monitors lie at x = i * width, so three of 800x600 sit at 0, 800 and 1600, and the root is
// 2400x600.
INSTANTIATE_TEST_SUITE_P(Sizes, MonitorsDisplayLayout,
                         testing::Values(LayoutCase{"TwoOf1024x768",
                                                    2,
                                                    "1024x768",
                                                    {{"DUMMY0", 0, 0, 1024, 768, true},
                                                     {"DUMMY1", 1024, 0, 1024, 768, false}},
                                                    {2048, 768}},
                                         LayoutCase{"ThreeOf800x600",
                                                    3,
                                                    "800x600",
                                                    {{"DUMMY0", 0, 0, 800, 600, true},
                                                     {"DUMMY1", 800, 0, 800, 600, false},
                                                     {"DUMMY2", 1600, 0, 800, 600, false}},
                                                    {2400, 600}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           // The case's name becomes the test's name suffix, so it may hold only
                           // letters, digits and underscores.
                           return info.param.name;
                         });

TEST_F(MonitorsDisplayTest, AWindowOnTheSecondMonitorShowsThere) {
  const std::vector<Monitor> monitors = display->Monitors();
  ASSERT_EQ(monitors.size(), 2u);
  const Monitor& second = monitors[1];
  ColouredWindow window(display->name(), second, kGreen);
  ASSERT_TRUE(window.ok());

  test::ScreenPixels pixels(display->name());
  ASSERT_TRUE(pixels.ok());
  // Both monitors have the same size, so the same offsets give the middle of the first one too.
  const int middleX = second.width / 2, middleY = second.height / 2;
  // Retried until green shows, because the window can be mapped before it is drawn.
  EXPECT_TRUE(test::WaitFor([&] {
    return pixels.At(second.x + middleX, second.y + middleY) == kGreen;
  })) << "the second monitor's middle is "
      << test::Describe(pixels.At(second.x + middleX, second.y + middleY));
  // Checked once, after the second monitor has turned green, so the first monitor's middle has had
  // time to be drawn too.
  EXPECT_NE(pixels.At(monitors[0].x + middleX, monitors[0].y + middleY), kGreen)
      << "the window shows on the first monitor too";
}

TEST_F(MonitorsDisplayTest, TurnsTheSecondMonitorOffAndOnAgain) {
  const std::vector<Monitor> both = display->Monitors();
  ASSERT_EQ(both.size(), 2u);

  ASSERT_TRUE(display->TurnOff(1)) << display->error();
  // After TurnOff only DUMMY0 is listed, and the root shrinks from 2048x768 to 1024x768.
  EXPECT_EQ(display->Monitors(), std::vector<Monitor>{both[0]});
  EXPECT_EQ(RootSize(display->name()), std::make_pair(1024, 768));

  ASSERT_TRUE(display->TurnOn(1)) << display->error();
  // TurnOn puts DUMMY1 back at x = 1 * 1024, so the list matches the one from before exactly.
  EXPECT_EQ(display->Monitors(), both);
  EXPECT_EQ(RootSize(display->name()), std::make_pair(2048, 768));
}

TEST_F(MonitorsDisplayTest, SetPrimaryMovesThePrimaryMonitor) {
  ASSERT_TRUE(display->SetPrimary(1)) << display->error();
  EXPECT_EQ(display->Monitors(), (std::vector<Monitor>{{"DUMMY0", 0, 0, 1024, 768, false},
                                                       {"DUMMY1", 1024, 0, 1024, 768, true}}));

  // Moving the primary back shows it can move in either direction, not only away from DUMMY0.
  ASSERT_TRUE(display->SetPrimary(0)) << display->error();
  EXPECT_EQ(display->Monitors(), (std::vector<Monitor>{{"DUMMY0", 0, 0, 1024, 768, true},
                                                       {"DUMMY1", 1024, 0, 1024, 768, false}}));
}

TEST_F(MonitorsDisplayTest, QtSeesEachMonitorAsAScreen) {
  // The probe runs fresh on each call, so it reports the layout the server has at that moment.
  QtScreens seen = ScreensQtSees(display->name());
  ASSERT_EQ(seen.exit, 0) << seen.output;
  EXPECT_EQ(seen.Screens(),
            (std::vector<std::string>{"DUMMY0 0 0 1024 768 primary", "DUMMY1 1024 0 1024 768"}))
      << seen.output;

  ASSERT_TRUE(display->SetPrimary(1)) << display->error();
  seen = ScreensQtSees(display->name());
  ASSERT_EQ(seen.exit, 0) << seen.output;
  EXPECT_EQ(seen.Screens(),
            (std::vector<std::string>{"DUMMY0 0 0 1024 768", "DUMMY1 1024 0 1024 768 primary"}))
      << seen.output;
}

TEST_F(MonitorsDisplayTest, StopsItsServerAndLeavesNoSocket) {
  const std::string name = display->name();
  // The server's local socket is named after the display number: ":1" gives "/tmp/.X11-unix/X1".
  std::string socket = "/tmp/.X11-unix/X";
  socket += name.substr(1);
  ASSERT_TRUE(std::filesystem::exists(socket)) << socket;

  // The destructor terminates the server, which should remove its socket.
  display.reset();
  EXPECT_FALSE(std::filesystem::exists(socket)) << socket;
  // A new connection attempt must fail once the server is gone.
  EXPECT_FALSE(test::ScreenPixels(name).ok()) << "the server still takes connections on " << name;
}

}  // namespace
}  // namespace pgw
