// The saver registered in ~/.xscreensaver and run by Debian's own XScreenSaver, on an X
// display of the test's own: XScreenSaver is told to blank the screen, starts
// Pagewheel.scr in its window, and ends it when told to unblank.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/xscreensaver_file.h"
#include "saver/utilities/x11_windows.h"
#include "tests/support/child_process.h"
#include "tests/support/private_display.h"
#include "tests/support/processes.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;
using test::kBlue;
using test::kRed;
using test::Rgb;

// Debian's XScreenSaver runs no display modes as root: as root, the test runs it as a user
// id of its own that has no entry in /etc/passwd (XScreenSaver takes its settings file
// from HOME, the home made here, for any user but "nobody").
constexpr int kUser = 4242;

class XScreenSaverHost : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "setpriv", "xscreensaver", "xscreensaver-command"}) {
      ASSERT_TRUE(test::OnPath(program)) << program << " is missing: run tools/deps.sh";
    }
    // XScreenSaver's helpers and display modes outlive it when it is killed: they become
    // this test's children, so that TearDown finds and ends every one of them.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    xvfb.emplace();
    ASSERT_FALSE(xvfb->name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb->name().c_str(), 1);
    pixels.emplace();

    ASSERT_TRUE(test::CopyTheSaver(savers, folder));
    std::string text, error;
    ASSERT_TRUE(RegisterWithXScreenSaver("", saver.string(), text, error)) << error;
    std::ofstream(folder.File(".xscreensaver"), std::ios::binary) << text;
    ASSERT_TRUE(fs::create_directory(runtime));
    fs::permissions(runtime, fs::perms::owner_all);

    if (::geteuid() == 0) {
      ASSERT_EQ(test::RunToEnd({"chown", "-R", std::to_string(kUser) + ":" + std::to_string(kUser),
                                folder.path()}),
                0);
      user = {"setpriv", "--reuid=" + std::to_string(kUser), "--regid=" + std::to_string(kUser),
              "--clear-groups"};
    }
    user.insert(user.end(), {"env", "-i", "HOME=" + folder.path(), "DISPLAY=" + xvfb->name(),
                             "PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime.string()});
  }

  void TearDown() override {
    if (daemon && daemon->Running()) {
      AsUser({"xscreensaver-command", "-exit"});
      daemon->WaitForExit(std::chrono::seconds(15));
    }
    daemon.reset();
    // What XScreenSaver left behind, then the display.
    test::EndOwnChildren(xvfb ? xvfb->pid() : -1);
    pixels.reset();
    xvfb.reset();
  }

  // Runs a program as the user that runs XScreenSaver, its output added to `log`.
  int AsUser(const std::vector<std::string>& command) { return test::RunToEnd(Command(command)); }
  std::vector<std::string> Command(const std::vector<std::string>& command) {
    std::vector<std::string> asUser = user;
    asUser.insert(asUser.end(), command.begin(), command.end());
    return test::LoggedTo(log.string(), asUser);
  }

  bool CentreIs(const Rgb& colour) { return pixels->Centre() == colour; }

  test::TempFolder folder;
  const fs::path savers = fs::path(folder.path()) / "my savers";
  const fs::path saver = savers / "Pagewheel.scr";
  const fs::path runtime = fs::path(folder.path()) / "runtime";
  const fs::path log = fs::path(folder.path()) / "daemon.log";
  std::optional<test::PrivateDisplay> xvfb;
  std::optional<test::ScreenPixels> pixels;
  std::vector<std::string> user;
  std::optional<test::ChildProcess> daemon;
};

TEST_F(XScreenSaverHost, RunsTheRegisteredSaverWhileTheScreenIsBlanked) {
  EXPECT_FALSE(X11Windows().XScreenSaverRuns()) << "XScreenSaver seen before it started";
  daemon.emplace(Command({"xscreensaver", "-no-splash", "-verbose"}));
  ASSERT_TRUE(daemon->started());
  ASSERT_TRUE(test::WaitFor([&] {
    return AsUser({"xscreensaver-command", "-version"}) == 0;
  })) << "XScreenSaver does not answer:\n"
      << test::ReadFile(log);
  // What the launcher asks before it offers to start XScreenSaver.
  EXPECT_TRUE(X11Windows().XScreenSaverRuns()) << "the running XScreenSaver is not seen";
  ASSERT_EQ(AsUser({"xscreensaver-command", "-activate"}), 0);

  // XScreenSaver fades the screen out and looks for GL visuals before it starts the saver.
  ASSERT_TRUE(test::WaitFor([&] { return CentreIs(kRed); }, std::chrono::seconds(60)))
      << "the first page never showed; the centre is " << test::Describe(pixels->Centre()) << "\n"
      << test::ReadFile(log);
  EXPECT_TRUE(test::WaitFor([&] { return CentreIs(kBlue); }, std::chrono::seconds(60)))
      << "the show never went on to the second page";
  EXPECT_FALSE(test::ProcessesRunning(saver).empty()) << "Pagewheel.scr is not running";
  std::istringstream lines(test::ReadFile(log));
  bool forked = false;
  for (std::string line; std::getline(lines, line);) {
    forked = forked || (line.find("forked") != std::string::npos &&
                        line.find(saver.string()) != std::string::npos);
  }
  EXPECT_TRUE(forked) << "XScreenSaver does not say it started " << saver << ":\n"
                      << test::ReadFile(log);

  ASSERT_EQ(AsUser({"xscreensaver-command", "-deactivate"}), 0);
  EXPECT_TRUE(test::WaitFor([&] { return test::ProcessesRunning(saver).empty(); },
                            std::chrono::seconds(30)))
      << "Pagewheel.scr still runs after XScreenSaver unblanked the screen";
  EXPECT_TRUE(test::WaitFor([&] { return !CentreIs(kRed) && !CentreIs(kBlue); }))
      << "the show is still on the screen";
}

}  // namespace
}  // namespace pgw
