// The settings window of Pagewheel.scr itself, on a real X display, driven by a real
// pointer and keyboard: a new user builds a list, saves it, finds it again at the next
// start, and previews it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/saver_copy.h"
#include "tests/support/settings_window_on_screen.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

class SettingsWindowProgram : public test::SettingsWindowOnScreen {
 protected:
  void SetUp() override {
    SettingsWindowOnScreen::SetUp();
    saver = test::CopySaverInto(folder.path());
    red = folder.Write("red page.htm", test::ColourPage(test::kRed));
  }

  test::TempFolder folder;
  std::string saver;
  std::string red;
};

TEST_F(SettingsWindowProgram, ListIsSavedFoundAgainAndPreviewed) {
  Open({saver, "/C"});
  AddTyped(red);
  Click(test::kSaveItem);
  ASSERT_EQ(window->WaitForExit(), 0) << "Save changes should end the program";
  const std::string saved = folder.Read("pgwh.ini");
  // A first start lists the two sample pages; the new entry comes after them.
  EXPECT_NE(saved.find("\r\nPage2=" + red + "\r\n"), std::string::npos) << saved;

  // The next start finds the list again: saving at once writes it back unchanged.
  Open({saver, "/C"});
  Click(test::kSaveItem);
  ASSERT_EQ(window->WaitForExit(), 0);
  EXPECT_EQ(folder.Read("pgwh.ini"), saved);

  // Preview shows the list in the same process.
  Open({saver, "/C"});
  Click(test::kPreview);
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == test::kRed; }))
      << "the preview never showed the entry";
  EXPECT_FALSE(windows.HasWindowTitled(test::kSettingsWindowTitle))
      << "the settings window should be gone";
  window->Terminate();
}

}  // namespace
}  // namespace pgw
