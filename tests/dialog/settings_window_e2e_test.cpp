// The settings window of Pagewheel.scr itself, on a real X display, driven by a real
// pointer and keyboard: a new user builds a list, saves it, finds it again at the next
// start, and previews it.
#include <gtest/gtest.h>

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

using test::Xdotool;

const char kSettings[] = "Pagewheel settings...";

// Places in the window, in pixels from its top left corner.
struct Spot {
  int x, y;
};
const Spot kFilesItem{67, 51};  // the menu's "Files/Web locations"
const Spot kSaveItem{67, 411};  // the menu's "Save changes"
const Spot kAddUrl{284, 116};   // "Add Url..." on the entry list page
const Spot kPreview{604, 32};   // the header bar's "Preview" button

class SettingsWindowProgram : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::HaveDisplay()) << "needs an X display: run tools/test.sh";
    ASSERT_FALSE(windows.HasWindowTitled(kSettings)) << "a settings window is still open";
    saver = test::CopySaverInto(folder.path());
    red = folder.Write("red page.htm", test::ColourPage(test::kRed));
  }

  // Starts the settings window and waits for it; its top left corner is then known, since
  // it opens centred on the screen.
  void Open() {
    window.emplace(std::vector<std::string>{saver, "/C"});
    ASSERT_TRUE(test::WaitFor([&] { return windows.HasWindowTitled(kSettings); }));
    origin = {(pixels.width() - 644) / 2, (pixels.height() - 484) / 2};
    // The window draws its header bar once it is up.
    ASSERT_TRUE(test::WaitFor([&] {
      return pixels.At(origin.x + 300, origin.y + 60) == (test::Rgb{114, 114, 114});
    }));
  }

  void Click(Spot spot) {
    Xdotool({"mousemove", std::to_string(origin.x + spot.x), std::to_string(origin.y + spot.y),
             "click", "1"});
  }

  test::TempFolder folder;
  X11Windows windows;
  test::ScreenPixels pixels;
  std::string saver;
  std::string red;
  Spot origin{0, 0};
  std::optional<test::ChildProcess> window;
};

TEST_F(SettingsWindowProgram, ListIsSavedFoundAgainAndPreviewed) {
  Open();
  Click(kFilesItem);
  Click(kAddUrl);
  // The address box has the focus, prefilled; the typed path takes its place.
  Xdotool({"key", "ctrl+a"});
  Xdotool({"type", "--delay", "20", red});
  Xdotool({"key", "Return"});
  Click(kSaveItem);
  ASSERT_TRUE(window->Ends()) << "Save changes should end the program";
  const std::string saved = folder.Read("pgwh.ini");
  // A first start lists the two sample pages; the new entry comes after them.
  EXPECT_NE(saved.find("\r\nPage2=" + red + "\r\n"), std::string::npos) << saved;

  // The next start finds the list again: saving at once writes it back unchanged.
  Open();
  Click(kSaveItem);
  ASSERT_TRUE(window->Ends());
  EXPECT_EQ(folder.Read("pgwh.ini"), saved);

  // Preview shows the list in the same process.
  Open();
  Click(kPreview);
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == test::kRed; }))
      << "the preview never showed the entry";
  EXPECT_FALSE(windows.HasWindowTitled(kSettings)) << "the settings window should be gone";
  window->Terminate();
}

}  // namespace
}  // namespace pgw
