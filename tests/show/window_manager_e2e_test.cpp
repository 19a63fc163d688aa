// The show under real window managers (openbox, and MATE's marco) on an X display of the
// test's own, with a panel docked at the top of the screen as desktops have: the show asks
// for full screen and covers everything, the panel included, to every corner, and its
// clock and capture box lie exactly over it, not in the area the panel leaves.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/private_display.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_manager.h"
#include "tests/support/xdotool.h"

namespace pgw {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::Rgb;

const Rgb kPanel{255, 255, 0};
constexpr int kPanelHeight = 40;

// A window of the kind desktop panels are: a dock along the top edge that reserves its
// strip of the screen.
class Panel {
 public:
  explicit Panel(int width) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    XColor yellow{};
    yellow.red = yellow.green = 0xFFFF;
    XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &yellow);
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0,
                                  static_cast<unsigned>(width), kPanelHeight, 0, 0, yellow.pixel);
    Atom dock = Intern("_NET_WM_WINDOW_TYPE_DOCK");
    XChangeProperty(display_, window_, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each strip.
    long strut[12] = {0, 0, kPanelHeight, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    XChangeProperty(display_, window_, Intern("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    // Where the panel asked to be: a window manager places other windows itself.
    XSizeHints place{};
    place.flags = USPosition | PPosition;
    XSetWMNormalHints(display_, window_, &place);
    Raise();
  }
  ~Panel() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // Asks for the panel on the screen, above the other windows, as panels do when the
  // pointer comes to them. A window manager that is still starting may drop the request:
  // ask until it shows.
  void Raise() {
    XMapRaised(display_, window_);
    XSync(display_, False);
  }

 private:
  Atom Intern(const char* name) { return XInternAtom(display_, name, False); }
  Display* display_;
  Window window_ = 0;
};

// A window manager: its program, and the command that starts it with its own defaults
// (its settings come from the test's home, which holds none).
struct WindowManager {
  const char* program;
  std::vector<std::string> (*command)(const test::TempFolder&);
};

class ShowUnderWindowManager : public testing::TestWithParam<WindowManager> {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", GetParam().program}) {
      ASSERT_TRUE(test::OnPath(program)) << program << " is missing: run tools/deps.sh";
    }
    ASSERT_FALSE(xvfb.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb.name().c_str(), 1);
    pixels.emplace();
    windowManager.emplace(GetParam().command(folder));
    ASSERT_TRUE(test::WaitFor(test::WindowManagerRuns)) << "it did not take the display";
    panel.emplace(pixels->width());
    ASSERT_TRUE(test::WaitFor([&] {
      panel->Raise();
      return pixels->At(5, 5) == kPanel;
    })) << "the panel never showed: "
        << test::Describe(pixels->At(5, 5));
  }

  void TearDown() override {
    if (show) show->Terminate();
    panel.reset();
    if (windowManager) windowManager->Terminate();
    pixels.reset();
  }

  // The colours at the four corners of the screen, one pixel in from each edge.
  std::vector<Rgb> Corners() {
    const int right = pixels->width() - 2, bottom = pixels->height() - 2;
    return {pixels->At(1, 1), pixels->At(right, 1), pixels->At(1, bottom),
            pixels->At(right, bottom)};
  }

  test::TempFolder folder;
  test::PrivateDisplay xvfb;
  std::optional<test::ScreenPixels> pixels;
  std::optional<test::ChildProcess> windowManager;
  std::optional<Panel> panel;
  std::optional<test::ChildProcess> show;
};

TEST_P(ShowUnderWindowManager, CoversThePanelToEveryCorner) {
  const std::string saver = test::CopySaverInto(folder.path());
  const std::string red = folder.Write("red.htm", test::ColourPage(kRed));
  std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
      << test::SettingsText({red}, "Withold=30\r\nEfekat=0\r\n");
  show.emplace(std::vector<std::string>{saver, "/S"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels->Centre() == kRed; }))
      << "the show never showed its page";

  // The panel keeps asking to be on top; the show stays above it, in every corner, for
  // fifty looks in a row.
  const std::vector<Rgb> allRed(4, kRed);
  int redInARow = 0;
  EXPECT_TRUE(test::WaitFor([&] {
    panel->Raise();
    redInARow = Corners() == allRed ? redInARow + 1 : 0;
    return redInARow == 50;
  })) << "the panel shows over the show: its top left corner is "
      << test::Describe(Corners()[0]);
  const std::string window = test::WindowTitled("PagewheelHost");
  EXPECT_NE(
      test::Output("xprop -id '" + window + "' _NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN"),
      std::string::npos)
      << "the show did not ask the window manager for full screen";
  EXPECT_TRUE(show->Running());
}

// The clock reaches the screen's bottom-right corner, and while the screen is frozen
// between two entries nothing of it moves. Each page has a white band as high as the
// panel at its top: a capture box that the window manager put below the panel would show
// the band where the pages have their colour, a panel's height lower.
TEST_P(ShowUnderWindowManager, ClockAndCaptureBoxLieExactlyOverTheShow) {
  const std::string saver = test::CopySaverInto(folder.path());
  std::vector<std::string> pages;
  for (const Rgb& colour : {kRed, kGreen, kBlue}) {
    pages.push_back(folder.Write("page" + std::to_string(pages.size()) + ".htm",
                                 test::ColourPage(colour, kPanelHeight)));
  }
  std::ofstream(folder.File("pgwh.ini"), std::ios::binary) << test::SettingsText(
      pages,
      "Withold=2\r\nEfekat=22\r\nSat=1\r\nVelicina sata=4\r\nPozicija sata=3\r\n"
      "Pozadina sata=65280\r\nBrojevi sata=16711680\r\nVrsta sata=4\r\n");
  show.emplace(std::vector<std::string>{saver, "/S"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels->Centre() == kRed; }))
      << "the show never showed its page";
  const int right = pixels->width() - 1;
  const int bottom = pixels->height() - 1;
  EXPECT_TRUE(test::WaitFor([&] { return pixels->At(right, bottom) == kGreen; }))
      << "the clock's corner is " << test::Describe(pixels->At(right, bottom));
  int changes = 0;
  Rgb shown = kRed;
  bool moved = false;
  test::WaitFor(
      [&] {
        const Rgb centre = pixels->Centre();
        moved = moved || pixels->At(pixels->width() / 2, kPanelHeight + 20) == test::kWhite;
        if ((centre == kRed || centre == kGreen || centre == kBlue) && centre != shown) {
          shown = centre;
          ++changes;
        }
        return changes >= 3;
      },
      std::chrono::seconds(60));
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(moved) << "the frozen screen showed the pages' band a panel's height lower";
}

INSTANTIATE_TEST_SUITE_P(Managers, ShowUnderWindowManager,
                         testing::Values(WindowManager{"openbox", test::OpenboxCommand},
                                         WindowManager{"marco", test::MarcoCommand}),
                         [](const testing::TestParamInfo<WindowManager>& info) {
                           return std::string(info.param.program);
                         });

}  // namespace
}  // namespace pgw
