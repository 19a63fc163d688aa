// Pagewheel.scr's settings window on the X display, driven by a real pointer and keyboard
// as a user drives it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "saver/utilities/x11_windows.h"
#include "tests/support/child_process.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

namespace pgw::test {

inline constexpr char kSettingsWindowTitle[] = "Pagewheel settings...";

// Places in the window, in pixels from its top left corner.
struct Spot {
  int x, y;
};
inline constexpr Spot kFilesItem{67, 51};     // the menu's "Files/Web locations"
inline constexpr Spot kSaveItem{67, 411};     // the menu's "Save changes"
inline constexpr Spot kAddUrl{284, 116};      // "Add Url..." on the entry list page
inline constexpr Spot kImportTool{380, 116};  // "Import tool" on the entry list page
inline constexpr Spot kPreview{604, 32};      // the header bar's "Preview" button

class SettingsWindowOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HaveDisplay()) << "needs an X display: run tools/test.sh";
    ASSERT_FALSE(windows.HasWindowTitled(kSettingsWindowTitle))
        << "a settings window is still open";
  }

  // Starts the settings window with `command` and waits for it; its top left corner is then
  // known, since it opens centred on the screen.
  void Open(const std::vector<std::string>& command) {
    window.emplace(command);
    ASSERT_TRUE(WaitFor([&] { return windows.HasWindowTitled(kSettingsWindowTitle); }));
    origin = {(pixels.width() - 644) / 2, (pixels.height() - 484) / 2};
    // The window draws its header bar once it is up.
    ASSERT_TRUE(WaitFor([&] {
      return pixels.At(origin.x + 300, origin.y + 60) == (Rgb{114, 114, 114});
    }));
  }

  void Click(Spot spot) {
    Xdotool({"mousemove", std::to_string(origin.x + spot.x), std::to_string(origin.y + spot.y),
             "click", "1"});
  }

  // Adds `entry` to the list as typed into "Add Url...".
  void AddTyped(const std::string& entry) {
    Click(kFilesItem);
    Click(kAddUrl);
    // The address box has the focus, prefilled; the typed text takes its place.
    Xdotool({"key", "ctrl+a"});
    Xdotool({"type", "--delay", "20", entry});
    Xdotool({"key", "Return"});
  }

  X11Windows windows;
  ScreenPixels pixels;
  Spot origin{0, 0};
  std::optional<ChildProcess> window;
};

}  // namespace pgw::test
