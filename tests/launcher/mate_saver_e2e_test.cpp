// "Set as default screen saver" on a desktop where MATE's own screen saver runs: Debian's
// mate-screensaver on an X display and a session bus of the test's own, its settings in a
// settings file of the test's own. The registration sees MATE's saver running, makes
// Pagewheel its saver, and MATE's saver then runs Pagewheel.scr when told to activate.
//
// MATE's saver runs savers only from a few folders of the system's; the test sees its own
// folder there, through a mount namespace that only it and its children share, so that
// the machine's folder stays as it is.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "launcher/desktop_saver_installer.h"
#include "launcher/session_saver.h"
#include "launcher/session_saver_installer.h"
#include "launcher/texts.h"
#include "launcher/user_folders.h"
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

bool WriteTo(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  return bool(out.flush());
}

// Puts this process, and every child it starts later, in a mount namespace of its own in
// which `folder` stands at `at`; a user other than root gets a user namespace too, in which
// it is root. Runs before the process starts a thread, as the kernel asks.
bool MountOver(const std::string& folder, const std::string& at, std::string& error) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  const bool root = ::geteuid() == 0;
  if (::unshare(CLONE_NEWNS | (root ? 0 : CLONE_NEWUSER)) != 0) {
    error = std::string("unshare: ") + std::strerror(errno);
    return false;
  }
  if (!root && !(WriteTo("/proc/self/setgroups", "deny") &&
                 WriteTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                 WriteTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))) {
    error = "the user namespace's ids could not be set";
    return false;
  }
  // Nothing mounted here reaches the machine's own mounts.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    error = std::string("mount: ") + std::strerror(errno);
    return false;
  }
  return true;
}

class MateSaverHost : public testing::Test {
 protected:
  // The mount namespace and the session bus serve every test of the process: a process
  // has one connection to its session bus.
  static void SetUpTestSuite() {
    for (const char* program :
         {"Xvfb", "dbus-daemon", "gsettings", "mate-screensaver", "mate-screensaver-command"}) {
      if (!test::OnPath(program)) {
        setupError = std::string(program) + " is missing: run tools/deps.sh";
        return;
      }
    }
    suite.emplace();
    const fs::path link(PGW_SAVER_LINK);
    if (!fs::create_directory(Engines()) ||
        !MountOver(Engines().string(), link.parent_path().string(), setupError)) {
      return;
    }
    // What MATE's saver starts and leaves behind becomes this test's to end.
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) setupError = "prctl failed";
    const std::optional<std::string> address =
        test::StartForFirstLine({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, bus);
    if (!address || address->empty()) {
      setupError = "dbus-daemon did not start";
      return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
  }

  static void TearDownTestSuite() {
    if (bus) bus->Terminate();
    bus.reset();
    test::EndOwnChildren();
    ::umount2(fs::path(PGW_SAVER_LINK).parent_path().c_str(), MNT_DETACH);
    suite.reset();
  }

  static fs::path Engines() { return fs::path(suite->path()) / "engines"; }

  void SetUp() override {
    ASSERT_EQ(setupError, "");
    ASSERT_TRUE(test::CopyTheSaver(savers, folder));
    // The link an install to /usr brings, seen in the system's folder.
    const fs::path link = Engines() / fs::path(PGW_SAVER_LINK).filename();
    fs::remove(link);
    fs::create_symlink(saver, link);

    // A user of MATE, with settings in a file of the test's own.
    ASSERT_TRUE(fs::create_directory(runtime));
    fs::permissions(runtime, fs::perms::owner_all);
    const std::vector<std::pair<const char*, std::string>> variables = {
        {"HOME", folder.path()},
        {"XDG_CONFIG_HOME", folder.File("config")},
        {"XDG_DATA_HOME", folder.File("data")},
        {"XDG_DATA_DIRS", "/usr/share"},
        {"XDG_RUNTIME_DIR", runtime.string()},
        {"XDG_CURRENT_DESKTOP", "MATE"},
        {"GSETTINGS_BACKEND", "keyfile"},
        // No accessibility bus: it would outlive the test, holding its output open.
        {"NO_AT_BRIDGE", "1"},
    };
    for (const auto& [name, value] : variables) setenv(name, value.c_str(), 1);
    unsetenv("SESSION_MANAGER");

    xvfb.emplace("1024x768x24");
    ASSERT_FALSE(xvfb->name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb->name().c_str(), 1);
    pixels.emplace();
  }

  void StartMateSaver() {
    const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    daemon.emplace(std::vector<std::string>{"mate-screensaver", "--no-daemon", "--debug"},
                   test::ChildOutputs{.out = logFile, .err = logFile});
    ::close(logFile);
    ASSERT_TRUE(daemon->started());
  }

  void TearDown() override {
    if (daemon) daemon->Terminate();
    daemon.reset();
    pixels.reset();
    xvfb.reset();
    // What is left of the processes this test started; the session bus serves the next.
    test::EndOwnChildren(bus ? bus->pid() : -1);
  }

  int Command(const std::vector<std::string>& command) {
    return test::RunToEnd(test::LoggedTo(log.string(), command));
  }

  test::TempFolder folder;
  const fs::path engines = fs::path(folder.path()) / "engines";
  const fs::path savers = fs::path(folder.path()) / "my savers";
  const fs::path saver = savers / "Pagewheel.scr";
  const fs::path runtime = fs::path(folder.path()) / "runtime";
  const fs::path log = fs::path(folder.path()) / "daemon.log";
  std::optional<test::PrivateDisplay> xvfb;
  std::optional<test::ScreenPixels> pixels;
  std::optional<test::ChildProcess> daemon;
  static inline std::string setupError;
  static inline std::optional<test::TempFolder> suite;
  static inline std::optional<test::ChildProcess> bus;
};

// The installers other than MATE's must not be reached.
struct Unreached : SaverInstaller {
  void Install(const std::string&) override { ADD_FAILURE() << "registered with " << name; }
  const char* name;
  explicit Unreached(const char* n) : name(n) {}
};

// Starts MATE's saver for real, where the registration starts it again, and records the
// rest (its settings window would only stand in the way).
struct Starter : ProgramStarter {
  void Start(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back(program);
    if (program == "mate-screensaver") real.Start(program, arguments);
  }
  DetachedProgramStarter real;
  std::vector<std::string> started;
};

// The user's folder of desktop entries is there before MATE's saver starts, as on most
// desktops (`entriesSeen`), or made by the registration. Either way the registration starts
// the running saver again, and its very next activation runs Pagewheel.
class MateSaverRegistration : public MateSaverHost, public testing::WithParamInterface<bool> {};

TEST_P(MateSaverRegistration, RunsPagewheelOnceRegistered) {
  const bool entriesSeen = GetParam();
  if (entriesSeen) fs::create_directories(folder.File("data/applications"));
  StartMateSaver();
  static int argc = 1;
  static char name[] = "mate-saver-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);  // the session bus's connection, for every test

  const DesktopSaverInstaller::Probe probe = DesktopSaverInstaller::DesktopProbe();
  ASSERT_TRUE(test::WaitFor([&] { return probe.busNameHeld("org.mate.ScreenSaver"); }))
      << "MATE's saver is not on the session bus:\n"
      << test::ReadFile(log);

  // "Set as default screen saver" as the launcher does it, messages aside.
  std::vector<std::string> messages;
  Starter starter;
  SessionSaverInstaller mate(
      MateSaver(),
      {PGW_SAVER_LINK, DataFolders(), std::string(launcher_texts::kSaverEntryName),
       test::ReadFile(PGW_SAVER_ENTRY)},
      {[&](const std::string& text, const std::string&, std::function<void()>) {
         messages.push_back(text);
       },
       FindOnPath, RunToEnd, SessionBusNameHeld},
      starter);
  Unreached xscreensaver("XScreenSaver"), xfce("Xfce's saver");
  DesktopSaverInstaller(probe, {xscreensaver, mate, xfce}).Install(saver.string());
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(starter.started, (std::vector<std::string>{"mate-screensaver",
                                                       "/usr/bin/mate-screensaver-preferences"}));
  EXPECT_FALSE(daemon->Running()) << "MATE's saver was not started again";
  ASSERT_TRUE(test::WaitFor([&] { return probe.busNameHeld("org.mate.ScreenSaver"); }))
      << "MATE's saver did not come back";

  // Its next activation runs Pagewheel.
  ASSERT_EQ(Command({"mate-screensaver-command", "--activate"}), 0);
  ASSERT_TRUE(test::WaitFor([&] { return !test::ProcessesRunning(saver).empty(); }))
      << "MATE's saver did not run Pagewheel.scr at its first activation\n"
      << test::ReadFile(log);
  ASSERT_TRUE(test::WaitFor([&] { return pixels->Centre() == kRed; }, std::chrono::seconds(60)))
      << "the first page never showed\n"
      << test::ReadFile(log);
  EXPECT_TRUE(test::WaitFor([&] { return pixels->Centre() == kBlue; }, std::chrono::seconds(60)))
      << "the show never went on to the second page";
  EXPECT_FALSE(test::ProcessesRunning(saver).empty()) << "Pagewheel.scr is not running";

  ASSERT_EQ(Command({"mate-screensaver-command", "--deactivate"}), 0);
  EXPECT_TRUE(test::WaitFor([&] { return test::ProcessesRunning(saver).empty(); }))
      << "Pagewheel.scr still runs after MATE's saver ended";
}

INSTANTIATE_TEST_SUITE_P(UserEntries, MateSaverRegistration, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "FolderThere" : "FolderMade";
                         });

}  // namespace
}  // namespace pgw
