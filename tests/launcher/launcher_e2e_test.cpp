// Pagewheel.exe itself on a real X display, installed beside Pagewheel.scr in a folder
// whose name has blanks and letters beyond ASCII, and started from another folder.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "saver/utilities/x11_windows.h"
#include "tests/support/child_process.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

const char kLauncher[] = "Pagewheel";
const char kSettings[] = "Pagewheel settings...";

class LauncherProgram : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::HaveDisplay()) << "needs an X display: run tools/test.sh";
    ASSERT_TRUE(windows.connected());
    ASSERT_FALSE(windows.HasWindowTitled(kLauncher)) << "a launcher is still open";
    ASSERT_FALSE(windows.HasWindowTitled(kSettings)) << "a settings window is still open";
    ASSERT_TRUE(fs::create_directory(app));
    fs::copy_file(PGW_APP_DIR "/Pagewheel.exe", app + "/Pagewheel.exe");
    test::CopySaverAndSamplesInto(app);
  }

  void TearDown() override {
    // A settings window that the launcher started is no child of this test.
    if (windows.HasWindowTitled(kSettings)) {
      const std::string pid = test::Output("xdotool getwindowpid " + test::WindowTitled(kSettings));
      if (!pid.empty()) ::kill(std::stoi(pid), SIGTERM);
      EXPECT_TRUE(test::WaitFor([&] { return !windows.HasWindowTitled(kSettings); }));
    }
  }

  // Starts the launcher and waits for its window.
  void Open() {
    launcher.emplace(std::vector<std::string>{app + "/Pagewheel.exe"});
    ASSERT_TRUE(launcher->started());
    ASSERT_TRUE(test::WaitFor([&] { return windows.HasWindowTitled(kLauncher); }));
  }

  // Clicks at (x, y) inside the launcher window, which opens centred with no frame
  // around it on a display without a window manager.
  void Click(int x, int y) {
    const int left = (pixels.width() - 582) / 2, top = (pixels.height() - 403) / 2;
    // The window is drawn once its top left corner shows the picture's white.
    ASSERT_TRUE(test::WaitFor([&] { return pixels.At(left + 5, top + 5) == test::kWhite; }));
    test::Xdotool({"mousemove", std::to_string(left + x), std::to_string(top + y), "click", "1"});
  }

  test::TempFolder folder;
  const std::string app = folder.File("Pagewheel \xc3\xa4 programs");
  X11Windows windows;
  test::ScreenPixels pixels;
  std::optional<test::ChildProcess> launcher;
};

TEST_F(LauncherProgram, ShowsItsWindowUnderItsApplicationTitle) {
  Open();
  const std::string id = test::WindowTitled(kLauncher);
  ASSERT_FALSE(id.empty());
  // The application title is the class of the window that the taskbar shows.
  EXPECT_NE(test::Output("xprop -id " + id + " WM_CLASS").find("\"Pagewheel settings\""),
            std::string::npos);
  launcher->Terminate();
}

TEST_F(LauncherProgram, SaverStartsItsSettingsWindowWhileTheLauncherIsOpen) {
  Open();
  test::ChildProcess saver({app + "/Pagewheel.scr", "/C"});
  EXPECT_TRUE(test::WaitFor([&] { return windows.HasWindowTitled(kSettings); }))
      << "the saver took the launcher for a running saver";
  EXPECT_TRUE(saver.Running());
  EXPECT_TRUE(launcher->Running());
  saver.Terminate();
  launcher->Terminate();
}

TEST_F(LauncherProgram, ChangeSettingsStartsTheSaverBesideItAndCloses) {
  Open();
  Click(60, 177);  // "Change screen saver settings"
  EXPECT_TRUE(test::WaitFor([&] { return windows.HasWindowTitled(kSettings); }))
      << "no settings window from the saver beside the launcher";
  EXPECT_EQ(launcher->WaitForExit(), 0);
}

TEST_F(LauncherProgram, ExitEndsTheProgram) {
  Open();
  Click(55, 353);  // "Exit"
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_FALSE(windows.HasWindowTitled(kLauncher));
}

}  // namespace
}  // namespace pgw
