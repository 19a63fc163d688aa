// Pagewheel.scr itself, started from a folder of its own on a real X display.
#include <gtest/gtest.h>

#include <string>

#include "saver/utilities/x11_windows.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/saver_copy.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_title_at.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

namespace pgw {
namespace {

const char kShow[] = "PagewheelHost";
const char kSettings[] = "Pagewheel settings...";

class SaverProgram : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::HaveDisplay()) << "needs an X display: run tools/test.sh";
    ASSERT_TRUE(windows.connected());
    ASSERT_FALSE(windows.HasWindowTitled(kShow)) << "a show is still open on this display";
    ASSERT_FALSE(windows.HasWindowTitled(kSettings));
    // A copy of its own, so the program finds no settings file but its sample pages.
    program = test::CopySaverAndSamplesInto(folder.path());
  }

  std::vector<std::string> CommandLine(const std::vector<std::string>& arguments) const {
    std::vector<std::string> line{program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
  }

  bool WindowAppears(const char* caption) {
    return test::WaitFor([&] { return windows.HasWindowTitled(caption); });
  }

  test::TempFolder folder;
  std::string program;
  X11Windows windows;
};

struct StartCase {
  std::vector<std::string> arguments;
  const char* caption;  // the window that opens; nullptr: the program ends at once
};

void PrintTo(const StartCase& c, std::ostream* os) {
  for (const std::string& argument : c.arguments) *os << '"' << argument << "\" ";
}

class CommandLineStarts : public SaverProgram, public testing::WithParamInterface<StartCase> {};

TEST_P(CommandLineStarts, TheWindowOfItsRunMode) {
  test::ChildProcess saver(CommandLine(GetParam().arguments));
  ASSERT_TRUE(saver.started());
  if (GetParam().caption == nullptr) {
    EXPECT_EQ(saver.WaitForExit(), 0);
    EXPECT_FALSE(windows.HasWindowTitled(kShow));
    EXPECT_FALSE(windows.HasWindowTitled(kSettings));
    return;
  }
  EXPECT_TRUE(WindowAppears(GetParam().caption));
  EXPECT_TRUE(saver.Running());
  saver.Terminate();
}

// One row for each run mode: the show, the preview, any other switch, the settings window,
// the settings window of a first run, and the end at once. Which command lines give which
// run mode (letter case, blanks, what follows a switch, several arguments) is tested
// without starting the program, in tests/startup/run_mode_test.cpp.
INSTANTIATE_TEST_SUITE_P(Saver, CommandLineStarts,
                         testing::Values(StartCase{{}, kShow}, StartCase{{"/y"}, kShow},
                                         StartCase{{"/a"}, kShow}, StartCase{{"/C"}, kSettings},
                                         StartCase{{"/first"}, kSettings},
                                         StartCase{{"/P"}, nullptr}),
                         [](const testing::TestParamInfo<StartCase>& info) {
                           std::string line;
                           for (const std::string& argument : info.param.arguments)
                             line += argument;
                           return test::CaseName(info.index, line);
                         });

TEST_F(SaverProgram, ShowEndsOnAKey) {
  test::ChildProcess saver(CommandLine({"/S"}));
  ASSERT_TRUE(WindowAppears(kShow));
  // The window takes input once it is mapped under the pointer.
  ASSERT_TRUE(test::WaitFor([&] { return test::WindowTitleAt(300, 300) == kShow; }));
  test::Xdotool({"key", "space"});
  EXPECT_EQ(saver.WaitForExit(), 0);
}

// Any window with one of the saver's captions, in any letter case, keeps a second saver
// from starting; it ends by itself without opening a window.
class RunningSaver : public SaverProgram, public testing::WithParamInterface<const char*> {};

TEST_P(RunningSaver, KeepsASecondOneFromStarting) {
  test::X11WindowsMaker maker;
  maker.Title(maker.Make(maker.root()), GetParam());  // hidden
  maker.Sync();
  test::ChildProcess saver(CommandLine({"/S"}));
  EXPECT_EQ(saver.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Saver, RunningSaver,
                         testing::Values("pagewheelhost", "PAGEWHEEL SETTINGS...", "PagewheelApp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return test::CaseName(info.index, info.param);
                         });

TEST_F(SaverProgram, SecondShowEndsWhileTheFirstRuns) {
  test::ChildProcess first(CommandLine({"/S"}));
  ASSERT_TRUE(WindowAppears(kShow));
  test::ChildProcess second(CommandLine({"/S"}));
  EXPECT_EQ(second.WaitForExit(), 0);
  EXPECT_TRUE(first.Running());
  first.Terminate();
}

}  // namespace
}  // namespace pgw
