// The show hosted by a screen saver framework, as XScreenSaver runs it: Pagewheel.scr
// drawing into a window made here, on a real X display, driven by a real pointer and
// keyboard (xdotool) and read back from the screen.
#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros (None, Bool) that its names would clash with.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;
using test::kGreen;
using test::kGrey;
using test::kRed;
using test::Rgb;
using test::Xdotool;

// The host's window, away from the screen's corner so that what the show draws outside
// it would show.
constexpr int kLeft = 150;
constexpr int kTop = 100;
constexpr int kWidth = 640;
constexpr int kHeight = 400;

std::string Hex(unsigned long id) {
  std::ostringstream text;
  text << "0x" << std::hex << id;
  return text.str();
}

class HostedShow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::HaveDisplay()) << "needs an X display: run tools/test.sh";
    ASSERT_TRUE(maker.ok());
    saver = test::CopySaverInto(folder.path());
    red = folder.Write("red.htm", test::ColourPage(kRed));
    green = folder.Write("green.htm", test::ColourPage(kGreen));
    host = maker.Make(maker.root(), kLeft, kTop, kWidth, kHeight);
    maker.Show(host);
    maker.Sync();
    Xdotool({"mousemove", "20", "20"});
  }
  void TearDown() override { unsetenv("XSCREENSAVER_WINDOW"); }

  void WriteSettings(const std::string& display) {
    std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
        << test::SettingsText({red, green}, display);
  }

  // Starts the show with these arguments and waits until the red page fills the host's
  // window.
  void Start(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), saver);
    show.emplace(arguments);
    ASSERT_TRUE(show->started());
    ASSERT_TRUE(test::WaitFor([&] { return InHost(kWidth / 2, kHeight / 2) == kRed; }))
        << "the first page never showed in the host's window"
        << (show->Running() ? "; the show still runs" : "; the show has ended");
  }

  Rgb InHost(int x, int y) { return pixels.At(kLeft + x, kTop + y); }

  // SIGTERM, as XScreenSaver sends it, ends the show by its own ordinary way out.
  void EndsOnTerm() {
    ASSERT_TRUE(show->Running());
    ::kill(show->pid(), SIGTERM);
    EXPECT_EQ(show->WaitForExit(std::chrono::seconds(30)), 0);
  }

  test::TempFolder folder;
  test::X11WindowsMaker maker;
  test::ScreenPixels pixels;
  unsigned long host = 0;
  std::string saver;
  std::string red, green;
  std::optional<test::ChildProcess> show;
};

TEST_F(HostedShow, DrawsIntoTheWindowAndLeavesTheWayOutToTheHost) {
  WriteSettings("Withold=60\r\nIzlaz=1\r\nHidemouse=True\r\n");
  Start({"-window-id", std::to_string(host)});
  // Moves, clicks and keys that would end a show of its own end nothing here, and the
  // pointer stays where it was put and stays drawn.
  Xdotool({"mousemove", std::to_string(kLeft + 100), std::to_string(kTop + 100)});
  Xdotool({"mousemove", std::to_string(kLeft + 300), std::to_string(kTop + 200), "click", "1"});
  Xdotool({"key", "space", "a", "Escape"});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(2000)));
  EXPECT_TRUE(pixels.PointerDrawn());
  EXPECT_EQ(InHost(kWidth / 2, kHeight / 2), kRed);
  EndsOnTerm();
}

// The show lies inside the host's window, wherever that is, and nowhere else.
TEST_F(HostedShow, FillsTheWindowWhereItIs) {
  WriteSettings("Withold=60\r\n");
  Start({"-window-id", std::to_string(host)});
  EXPECT_EQ(InHost(2, 2), kRed);
  EXPECT_EQ(InHost(kWidth - 3, kHeight - 3), kRed);
  EXPECT_NE(InHost(-5, kHeight / 2), kRed);
  EXPECT_NE(InHost(kWidth + 5, kHeight / 2), kRed);
  EndsOnTerm();
}

// An effect plays in the host's window, over the page, and nowhere else on the screen;
// the next entry shows once it has run out.
TEST_F(HostedShow, EffectPlaysInTheWindowAndNowhereElse) {
  WriteSettings("Withold=2\r\nEfekat=9\r\nBackcolor=8421504\r\n");
  Start({"-window-id", Hex(host)});
  bool greyOutside = false;
  EXPECT_TRUE(test::WaitFor([&] {
    greyOutside = greyOutside || pixels.At(5, 5) == kGrey || InHost(-5, kHeight / 2) == kGrey ||
                  InHost(kWidth / 2, kHeight + 5) == kGrey;
    return InHost(kWidth / 2, kHeight / 2) == kGrey;
  })) << "no effect was seen in the host's window";
  EXPECT_TRUE(test::WaitFor([&] { return InHost(kWidth / 2, kHeight / 2) == kGreen; }));
  EXPECT_FALSE(greyOutside) << "the effect showed outside the host's window";
  EndsOnTerm();
}

// A host keeps what its savers print in its log, and MATE's starts them in a reduced
// environment (no XDG_RUNTIME_DIR, no session bus): a run with the clock and an effect
// prints nothing there.
TEST_F(HostedShow, PrintsNothingIntoTheHostsLog) {
  WriteSettings("Withold=2\r\nEfekat=9\r\nSat=True\r\n");
  const int printed =
      ::open(folder.File("printed.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(printed, 0);
  show.emplace(std::vector<std::string>{"env", "-i", "DISPLAY=" + std::string(getenv("DISPLAY")),
                                        "PATH=/usr/bin:/bin", "HOME=" + folder.File("home"),
                                        "TMPDIR=" + folder.path(), saver, "-window-id", Hex(host)},
               test::ChildOutputs{printed, printed});
  ::close(printed);
  EXPECT_TRUE(test::WaitFor([&] { return InHost(kWidth / 2, kHeight / 2) == kGreen; },
                            std::chrono::seconds(20)))
      << "the second entry never showed";
  EndsOnTerm();
  EXPECT_EQ(folder.Read("printed.txt"), "");
}

TEST_F(HostedShow, TakesTheWindowFromXScreenSaversVariable) {
  WriteSettings("Withold=60\r\n");
  setenv("XSCREENSAVER_WINDOW", Hex(host).c_str(), 1);
  Start({"-root"});
  EndsOnTerm();
}

// A password in the settings guards a show of its own with grabs and a lock; a hosted show
// grabs nothing, and locking is the host's.
TEST_F(HostedShow, ProtectionGrabsNothing) {
  WriteSettings("Withold=60\r\nProtection=1\r\nPassword=" + test::Scrambled("secret") + "\r\n");
  Start({"-window-id", Hex(host)});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(1500)));
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const Window root = DefaultRootWindow(display);
  EXPECT_EQ(XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime),
            GrabSuccess);
  EXPECT_EQ(XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                         None, CurrentTime),
            GrabSuccess);
  XUngrabKeyboard(display, CurrentTime);
  XUngrabPointer(display, CurrentTime);
  XCloseDisplay(display);
  Xdotool({"key", "space"});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(1500)));
  EXPECT_EQ(InHost(kWidth / 2, kHeight / 2), kRed) << "no password panel over the page";
  EndsOnTerm();
}

// Two hosted shows at once, as a host's preview and its full-screen run may be: the second
// is not kept out by the first one's window, and each shows in its own host's window.
TEST_F(HostedShow, SeveralRunAtOnce) {
  WriteSettings("Withold=60\r\n");
  Start({"-window-id", Hex(host)});
  const Window second = maker.Make(maker.root(), kLeft + kWidth + 20, kTop, 200, 150);
  maker.Show(second);
  maker.Sync();
  test::ChildProcess other({saver, "-window-id", Hex(second)});
  EXPECT_TRUE(
      test::WaitFor([&] { return pixels.At(kLeft + kWidth + 20 + 100, kTop + 75) == kRed; }));
  EXPECT_TRUE(other.Running());
  other.Terminate();
  EndsOnTerm();
}

struct RefusedCase {
  std::vector<std::string> arguments;
  const char* variable;
};

// Bad window ids end the program at once with exit code 1, before any window shows.
TEST_F(HostedShow, BadWindowIdsAreRefused) {
  WriteSettings("Withold=60\r\n");
  const std::vector<RefusedCase> cases = {
      {{"-window-id"}, nullptr},
      {{"-window-id", "0"}, nullptr},
      {{"-window-id", "junk"}, nullptr},
      {{"-window-id", "0x1ffffffff"}, nullptr},
      {{"-window-id", "0x7ffffff0"}, nullptr},  // no such window
      {{"-root"}, "junk"},
      {{}, "0x7ffffff0"},
  };
  for (const RefusedCase& c : cases) {
    std::string name;
    for (const std::string& argument : c.arguments) name += argument + " ";
    if (c.variable != nullptr) {
      setenv("XSCREENSAVER_WINDOW", c.variable, 1);
      name += std::string("XSCREENSAVER_WINDOW=") + c.variable;
    } else {
      unsetenv("XSCREENSAVER_WINDOW");
    }
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), saver);
    test::ChildProcess refused(arguments);
    EXPECT_EQ(refused.WaitForExit(std::chrono::seconds(30)), 1) << name;
  }
}

}  // namespace
}  // namespace pgw
