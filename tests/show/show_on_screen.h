// The show on the test's X display: Pagewheel.scr /S with a settings file of local pages
// in distinct colours, started and read back from the screen.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "saver/utilities/x11_windows.h"
#include "tests/support/child_process.h"
#include "tests/support/colours.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

namespace pgw::test {

inline const Rgb kPaleBlue{0xDF, 0xE8, 0xFF};  // the exit bar

class Show : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HaveDisplay()) << "needs an X display: run tools/test.sh";
    ASSERT_FALSE(windows.HasWindowTitled("PagewheelHost")) << "a show is still open";
    saver = CopySaverInto(folder.path());
    red = folder.Write("red.htm", ColourPage(kRed));
    green = folder.Write("green.htm", ColourPage(kGreen));
    blue = folder.Write("blue.htm", ColourPage(kBlue));
    Xdotool({"mousemove", "600", "500"});
  }

  // Starts the show on the three entries and the [Display] lines `display`. The first
  // page shows a second after the start, so a withhold time of one second would race it:
  // the tests withhold at least two.
  void Launch(const std::string& display, const std::string& extraPages = "") {
    std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
        << SettingsText({red, green, blue}, display, extraPages);
    std::vector<std::string> command = launch;
    command.push_back(saver);
    command.insert(command.end(), switches.begin(), switches.end());
    show.emplace(command, outputs);
    ASSERT_TRUE(show->started());
  }

  // Starts the show and waits for its first entry.
  void Start(const std::string& display, const std::string& extraPages = "") {
    Launch(display, extraPages);
    ASSERT_TRUE(WaitFor([&] { return pixels.Centre() == kRed; }))
        << "the first page never showed; the centre is " << Describe(pixels.Centre())
        << (show->Running() ? ", the show still runs" : ", the show has ended");
  }

  TempFolder folder;
  X11Windows windows;
  ScreenPixels pixels;
  std::string saver;
  std::string red, green, blue;
  // What Start() puts before the program ("env", variables) and after it, and where its
  // output goes.
  std::vector<std::string> launch;
  std::vector<std::string> switches = {"/S"};
  ChildOutputs outputs;
  std::optional<ChildProcess> show;
};

// The colours the centre of the screen goes through, consecutive repeats folded.
inline std::vector<Rgb> ColoursSeen(ScreenPixels& pixels, int count) {
  std::vector<Rgb> seen;
  WaitFor(
      [&] {
        Rgb now = pixels.Centre();
        if ((now == kRed || now == kGreen || now == kBlue) &&
            (seen.empty() || seen.back() != now)) {
          seen.push_back(now);
        }
        return static_cast<int>(seen.size()) >= count;
      },
      std::chrono::seconds(30));
  return seen;
}

}  // namespace pgw::test
