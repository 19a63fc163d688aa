// The settings window of Pagewheel.scr itself, on a real X display, driven by a real
// pointer and keyboard: a new user builds a list, saves it, finds it again at the next
// start, and previews it; the import tool leaves out a name the settings file cannot keep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "saver/settings/load_settings.h"
#include "saver/settings/profile_file.h"
#include "tests/support/processes.h"
#include "tests/support/saver_copy.h"
#include "tests/support/settings_window_on_screen.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

// The import tool opened from the settings window, centred on the screen: its size, and
// places in it in pixels from its top left corner.
constexpr int kImportToolWidth = 489;
constexpr int kImportToolHeight = 442;
constexpr test::Spot kFolderBox{244, 113};
constexpr test::Spot kSearch{68, 196};
constexpr test::Spot kSelectAll{176, 388};
constexpr test::Spot kAddSelected{416, 388};
// A band across the first row of the list of files found.
constexpr int kFirstRowTop = 222;
constexpr int kFirstRowBottom = 230;
constexpr int kRowLeft = 20;
constexpr int kRowRight = 300;

class SettingsWindowProgram : public test::SettingsWindowOnScreen {
 protected:
  void SetUp() override {
    SettingsWindowOnScreen::SetUp();
    saver = test::CopySaverInto(folder.path());
    red = folder.Write("red page.htm", test::ColourPage(test::kRed));
  }

  // The import tool's top left corner, once it is open.
  test::Spot ImportToolOrigin() {
    return {(pixels.width() - kImportToolWidth) / 2, (pixels.height() - kImportToolHeight) / 2};
  }

  void ClickInImportTool(test::Spot spot) {
    const test::Spot origin = ImportToolOrigin();
    test::Xdotool({"mousemove", std::to_string(origin.x + spot.x),
                   std::to_string(origin.y + spot.y), "click", "1"});
  }

  // Whether the first row of the files found shows anything but the list's `empty` colour.
  bool FirstRowShown(test::Rgb empty) {
    const test::Spot origin = ImportToolOrigin();
    for (int y = kFirstRowTop; y <= kFirstRowBottom; y += 2) {
      for (int x = kRowLeft; x <= kRowRight; ++x) {
        if (pixels.At(origin.x + x, origin.y + y) != empty) return true;
      }
    }
    return false;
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

// Preview of a password-protected show runs it as every protected show runs: the settings
// window's process becomes the guard, which runs the show inside its window, and the
// password ends it. No way to lock the session is on the path, so the guard's own panel is
// the way out.
TEST_F(SettingsWindowProgram, PreviewOfAProtectedShowRunsUnderTheGuard) {
  folder.Write("pgwh.ini", test::SettingsText({red}, "Withold=60\r\nProtection=true\r\nPassword=" +
                                                         test::Scrambled("secret") + "\r\n"));
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", folder.path().c_str(), 1);
  Open({saver, "/C"});
  ::setenv("PATH", path.c_str(), 1);
  Click(test::kPreview);
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == test::kRed; }))
      << "the preview never showed the entry";
  EXPECT_TRUE(test::CommandLineOf(window->pid()).starts_with(folder.File("pagewheel-guard") + '\0'))
      << "the settings window's process did not become the guard";
  EXPECT_GT(test::ShowUnderTheGuard(window->pid(), saver), 0) << "no show under the guard";
  test::Xdotool({"key", "space"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == test::kWhite; }))
      << "the password panel never opened";
  test::Xdotool({"type", "secret"});
  EXPECT_EQ(window->WaitForExit(), 0);
}

// A page whose name holds carriage returns that spell a [Display] section of its own
// would, written into the list, come before the real section, and the show would take its
// lines: no password, and an end on any key. The import tool adds the folder's other page,
// leaves that name out and says so, and the saved file keeps its one [Display] section
// with the password.
TEST_F(SettingsWindowProgram, ImportToolLeavesOutANameThatWouldWriteASection) {
  folder.Write("pgwh.ini", test::SettingsText({red}, "Izlaz=2\r\nProtection=true\r\nPassword=" +
                                                         test::Scrambled("secret") + "\r\n"));
  const std::string pages = folder.File("pages");
  ASSERT_TRUE(std::filesystem::create_directory(pages));
  const std::string blue = folder.Write("pages/blue.htm", test::ColourPage(test::kBlue));
  folder.Write("pages/zz\r[Display]\rIzlaz=1\rpwn.htm", test::ColourPage(test::kBlue));

  Open({saver, "/C"});
  Click(test::kFilesItem);
  Click(test::kImportTool);
  ASSERT_TRUE(test::WaitFor([&] { return windows.HasWindowTitled("Import tool"); }));
  const test::Spot tool = ImportToolOrigin();
  const test::Rgb empty = pixels.At(tool.x + kRowRight, tool.y + kFirstRowTop);
  ClickInImportTool(kFolderBox);
  test::Xdotool({"type", "--delay", "20", pages});
  ClickInImportTool(kSearch);
  // A folder this small is searched in one step: its files are listed as the search ends.
  ASSERT_TRUE(test::WaitFor([&] { return FirstRowShown(empty); })) << "nothing was found";
  ClickInImportTool(kSelectAll);
  ClickInImportTool(kAddSelected);
  // The message, once told, is answered; the list is saved either way.
  const bool told = test::WaitFor([&] { return windows.HasWindowTitled("Error..."); });
  EXPECT_TRUE(told) << "the name left out was not told";
  if (told) {
    test::Xdotool({"key", "Return"});
    ASSERT_TRUE(test::WaitFor([&] { return !windows.HasWindowTitled("Error..."); }));
  }
  Click(test::kSaveItem);
  const std::optional<int> exit = window->WaitForExit();
  ASSERT_TRUE(exit) << "Save changes should end the program";
  EXPECT_EQ(*exit, 0);

  const std::string saved = folder.Read("pgwh.ini");
  EXPECT_EQ(saved.find("pwn.htm"), std::string::npos) << saved;
  const std::size_t display = saved.find("[Display]");
  ASSERT_NE(display, std::string::npos) << saved;
  EXPECT_EQ(saved.find("[Display]", display + 1), std::string::npos) << "two [Display] sections";
  EXPECT_NE(saved.find("\r\nPage1=" + blue + "\r\n"), std::string::npos) << saved;
  // The show reads its password and its way out as they were.
  SaverSettings show;
  LoadSettingsFrom(ProfileFile::Parse(saved), show);
  EXPECT_EQ(show.Pages.Count(), 2);
  EXPECT_TRUE(show.PasswordProtection);
  EXPECT_EQ(show.Password, "secret");
  EXPECT_EQ(show.Exit, ExitMode::ByBar);
}

}  // namespace
}  // namespace pgw
