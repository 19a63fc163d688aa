// The show under a real window manager (Debian's openbox) on an X display of the test's
// own, with a panel docked at the top of the screen as desktops have: the show asks for
// full screen and covers everything, the panel included, to every corner.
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

class ShowUnderWindowManager : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "openbox"}) {
      ASSERT_TRUE(test::OnPath(program)) << program << " is missing: run tools/deps.sh";
    }
    ASSERT_FALSE(xvfb.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb.name().c_str(), 1);
    pixels.emplace();
    // openbox's own settings come from the test's home, which holds none: its defaults.
    windowManager.emplace(test::OpenboxCommand(folder));
    ASSERT_TRUE(test::WaitFor(test::WindowManagerRuns)) << "openbox did not take the display";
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

TEST_F(ShowUnderWindowManager, CoversThePanelToEveryCorner) {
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

}  // namespace
}  // namespace pgw
