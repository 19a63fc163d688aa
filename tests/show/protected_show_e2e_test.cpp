// The protected show: Pagewheel.scr /S with a password, on a real X display, where no
// session lock takes over: its own password panel is the only way out. Driven by a real
// keyboard and pointer (xdotool) and read back from the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/show/show_on_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/grab_probe.h"
#include "tests/support/processes.h"
#include "tests/support/settings_text.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

// Xlib's macros (CursorShape, None) break Qt's headers: it comes after them.
#include <X11/Xlib.h>

namespace pgw {
namespace {

namespace fs = std::filesystem;
using test::kRed;
using test::Show;
using test::Xdotool;

// Without a session lock to turn to (no session bus, no lock commands on the path), the
// protected show asks for its own password.
class ProtectedShow : public Show {
 protected:
  void SetUp() override {
    Show::SetUp();
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    savedPath = getenv("PATH") ? getenv("PATH") : "";
  }
  void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

  void StartProtected(const std::string& display = "") {
    setenv("PATH", folder.path().c_str(), 1);  // no loginctl, no xdg-screensaver
    Start("Withold=60\r\nProtection=true\r\nPassword=" + test::Scrambled("Open Sesame") + "\r\n" +
          display);
    setenv("PATH", savedPath.c_str(), 1);
  }

  // Opens the password panel and types the password: the keyboard and the pointer are
  // the show's until its last character, and the show then ends with exit code 0.
  void Unlock(const std::string& openingKey = "space") {
    Xdotool({"key", openingKey});
    ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() != kRed; }))
        << "the password panel never opened";
    TypePassword();
  }

  // Types the password into the open panel, as Unlock.
  void TypePassword() {
    Xdotool({"type", "Open Sesam"});
    ExpectGrabsHeld();
    ASSERT_TRUE(show->Running()) << "the show ended before the password was whole";
    Xdotool({"type", "e"});
    EXPECT_EQ(show->WaitForExit(), 0) << "the password did not end the show cleanly";
  }

  // No other client can take the keyboard or the pointer.
  void ExpectGrabsHeld() {
    test::GrabProbe probe;
    EXPECT_TRUE(probe.KeyboardHeld()) << "the keyboard is free to take";
    EXPECT_TRUE(probe.PointerHeld()) << "the pointer is free to take";
  }
  std::string savedPath;
};

TEST_F(ProtectedShow, AsksForThePasswordAndEndsAtItsLastCharacter) {
  StartProtected();
  Xdotool({"key", "space"});
  // The panel opens centred: its light face covers the middle of the red page.
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() != kRed; }));
  Xdotool({"type", "open sesame"});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(800))) << "letter case must count";
  Xdotool({"key", "Escape"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }));
  Unlock("x");  // opens the panel again, emptied
}

// Another program holds the keyboard and the pointer as the protected show starts: the
// show takes both the moment it lets go, so that no other program can take them, and
// the password then reaches the show.
TEST_F(ProtectedShow, TakesTheGrabsOnceAnotherProgramLetsGo) {
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window root = DefaultRootWindow(other);
  const auto grabKeyboard = [&] {
    return XGrabKeyboard(other, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  };
  const auto grabPointer = [&] {
    return XGrabPointer(other, root, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                        CurrentTime);
  };
  ASSERT_EQ(grabKeyboard(), GrabSuccess);
  ASSERT_EQ(grabPointer(), GrabSuccess);
  StartProtected();
  XUngrabKeyboard(other, CurrentTime);
  XUngrabPointer(other, CurrentTime);
  XSync(other, False);
  XCloseDisplay(other);
  test::GrabProbe probe;
  EXPECT_TRUE(test::WaitFor([&] { return probe.KeyboardHeld(); })) << "the keyboard is free";
  EXPECT_TRUE(test::WaitFor([&] { return probe.PointerHeld(); })) << "the pointer is free";
  Unlock();
}

// The web engine's processes killed under a protected show: the show tries again after
// ever longer pauses instead of spinning, keeps the screen covered, and the password
// panel takes every key.
TEST_F(ProtectedShow, OutlivesTheEnginesProcesses) {
  StartProtected();
  std::vector<pid_t> engine = test::Descendants(show->pid());
  ASSERT_FALSE(engine.empty()) << "no engine process under the show";
  for (pid_t pid : engine) ::kill(pid, SIGKILL);
  // What the show does once the first quick tries are over: 5 s of it.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const long before = test::ProcessorTicks(show->pid());
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const long used = test::ProcessorTicks(show->pid()) - before;
  ASSERT_TRUE(show->Running()) << "the show ended with its engine";
  EXPECT_LT(used, 5 * ::sysconf(_SC_CLK_TCK) / 4)
      << "the show used " << used << " clock ticks of processor time in 5 s";
  Unlock();
}

// Whether the display's X server is Xvfb, the only server the console keys may go to: on
// a real server they switch consoles or end the session.
bool DisplayIsXvfb() {
  const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  const std::size_t colon = display.find(':');
  if (colon == std::string::npos) return false;
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  std::ifstream lock("/tmp/.X" + number + "-lock");
  pid_t server = 0;
  if (!(lock >> server)) return false;
  std::ifstream name("/proc/" + std::to_string(server) + "/comm");
  std::string comm;
  return std::getline(name, comm) && comm == "Xvfb";
}

// 100 KB of text offered as the clipboard and as the selection that a middle click pastes.
// xclip stays behind to serve it, with outputs of its own: the test's would stay open, and
// the test would never be seen to end.
void OfferPaste() {
  const std::string text(100 * 1024, 'x');
  for (const char* selection : {"clipboard", "primary"}) {
    ASSERT_EQ(
        test::RunToEnd({"sh", "-c", "printf %s \"$0\" | xclip -selection $1 -i >/dev/null 2>&1",
                        text, selection}),
        0)
        << "xclip could not offer the " << selection;
  }
}

// Every key a person might press at the open panel, and a big paste both ways: none of
// them ends the show or frees the keyboard or the pointer, and the password still does.
TEST_F(ProtectedShow, NoKeyButThePasswordEndsIt) {
  std::vector<std::vector<std::string>> presses = {
      {"key", "Shift_L"}, {"key", "Control_L"}, {"key", "Alt_L"},  {"key", "Super_L"},
      {"key", "Return"},  {"key", "KP_Enter"},  {"key", "Tab"},    {"key", "Left"},
      {"key", "Right"},   {"key", "Up"},        {"key", "Down"},   {"key", "Home"},
      {"key", "End"},     {"key", "BackSpace"}, {"key", "Delete"}, {"key", "ctrl+a"},
      {"key", "ctrl+c"},  {"key", "ctrl+x"},    {"key", "ctrl+v"}, {"key", "shift+Insert"},
      {"click", "2"},     {"key", "Escape"},    {"key", "space"}};
  for (int f = 1; f <= 12; ++f) presses.push_back({"key", "F" + std::to_string(f)});
  if (DisplayIsXvfb()) {
    presses.push_back({"key", "ctrl+alt+BackSpace"});
    presses.push_back({"key", "ctrl+alt+F1"});
  } else {
    std::cout << "Not on Xvfb: the console keys are not sent." << std::endl;
  }
  OfferPaste();
  StartProtected();
  Xdotool({"key", "space"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() != kRed; }))
      << "the password panel never opened";
  for (const std::vector<std::string>& press : presses) {
    SCOPED_TRACE(press[0] + " " + press[1]);
    Xdotool(press);
    ASSERT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(300)))
        << "the show ended, exit code " << show->WaitForExit().value_or(0);
  }
  ExpectGrabsHeld();
  // Escape closes the panel, whatever the keys left in it; the next key opens it empty.
  Xdotool({"key", "Escape"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }));
  Unlock();
}

// A window that appears over the protected show goes under it again at once.
TEST_F(ProtectedShow, StaysAboveWindowsThatAppearLater) {
  StartProtected();
  test::X11WindowsMaker maker;
  ASSERT_TRUE(maker.ok());
  // Black, and over the whole screen: the server paints it as it maps it.
  maker.Show(maker.Make(maker.root(), 0, 0, pixels.width(), pixels.height()));
  maker.Sync();
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }))
      << "the window stays over the show; the centre is " << test::Describe(pixels.Centre());
  Unlock();
}

// A protected show whose page is one big link, left by the exit bar: a click on the page
// follows nothing, so the page stays as it is.
TEST_F(ProtectedShow, ThePageTakesNoClicks) {
  folder.Write("red.htm",
               "<html><body style='margin:0'><a href='green.htm' style='display:block;"
               "width:100vw;height:100vh;background:#ff0000'></a></body></html>");
  StartProtected("Izlaz=2\r\n");
  Xdotool({"mousemove", "640", "512"});
  Xdotool({"click", "1"});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(1500)));
  EXPECT_EQ(pixels.Centre(), kRed) << "the click followed the link";
}

// What XScreenSaver shows on the display.
enum class XScreenSaverSide {
  Absent,
  LockLeftByEndedDaemon,   // its state LOCK since an hour ago, and no daemon
  OldLockOfRunningDaemon,  // its daemon runs, its state LOCK since an hour ago
  LocksAfterTheRequest,    // its daemon runs, and locks once the show lets go of the grabs
};

// A desktop around the protected show: its screen saver on the session bus (with these
// options of fake_screen_saver; none on the bus without), the settings tools on its PATH
// (name, then the script's body), and XScreenSaver.
struct DesktopCase {
  const char* name;
  std::optional<std::vector<std::string>> screenSaver;
  std::map<std::string, std::string> tools = {};
  XScreenSaverSide xscreensaver = XScreenSaverSide::Absent;
};

// MATE's lockdown setting "disable-lock-screen" as gsettings prints it.
std::map<std::string, std::string> MateLockDisabled(const std::string& value) {
  return {{"gsettings",
           "[ \"$*\" = 'get org.mate.lockdown disable-lock-screen' ] || exit 1\necho " + value}};
}

// Xfce's saver's "/lock/enabled" as xfconf-query prints it, or its complaint where the
// setting was never made.
std::map<std::string, std::string> XfceLockEnabled(const std::string& value) {
  return {{"xfconf-query",
           "[ \"$*\" = '-c xfce4-screensaver -p /lock/enabled' ] || exit 1\necho " + value}};
}
const std::map<std::string, std::string> kXfceLockNeverSet = {
    {"xfconf-query",
     "echo 'Property \"/lock/enabled\" does not exist on channel \"xfce4-screensaver\".' >&2\n"
     "exit 1"}};

// A protected show on a desktop whose lockers the test plays: a screen saver on a session
// bus of the test's own, logind on a system bus of its own, loginctl and xdg-screensaver
// that say yes to everything, XScreenSaver's marks on the display. The lock counts only
// once a locker is seen holding the session since the request.
class LockingDesktop : public ProtectedShow, public testing::WithParamInterface<DesktopCase> {
 protected:
  void SetUp() override {
    ProtectedShow::SetUp();
    ASSERT_TRUE(maker.ok());
    for (auto [bus, variable] : {std::pair{&sessionBus, "DBUS_SESSION_BUS_ADDRESS"},
                                 std::pair{&systemBus, "DBUS_SYSTEM_BUS_ADDRESS"}}) {
      const std::optional<std::string> address = test::StartForFirstLine(
          {"dbus-daemon", "--session", "--nofork", "--print-address=1"}, *bus);
      ASSERT_TRUE(address && !address->empty()) << "dbus-daemon did not start";
      setenv(variable, address->c_str(), 1);
    }
    for (const char* command : {"loginctl", "xdg-screensaver"}) Command(command, "exit 0");
  }

  void TearDown() override {
    maker.RemoveRootProperty("_SCREENSAVER_STATUS");
    ProtectedShow::TearDown();
  }

  // Sets the desktop up as `desktop` says, before the show starts.
  void SetUpDesktop(const DesktopCase& desktop) {
    if (desktop.screenSaver) {
      std::vector<std::string> command = {FAKE_SCREEN_SAVER};
      command.insert(command.end(), desktop.screenSaver->begin(), desktop.screenSaver->end());
      ASSERT_EQ(test::StartForFirstLine(command, screenSaver), "ready")
          << "the screen saver is not on the bus";
    }
    for (const auto& [name, body] : desktop.tools) Command(name, body);
    const std::time_t anHourAgo = std::time(nullptr) - 3600;
    switch (desktop.xscreensaver) {
      case XScreenSaverSide::Absent:
        break;
      case XScreenSaverSide::LockLeftByEndedDaemon:
        XScreenSaverLocked(anHourAgo);
        break;
      case XScreenSaverSide::OldLockOfRunningDaemon:
        XScreenSaverRuns();
        XScreenSaverLocked(anHourAgo);
        break;
      case XScreenSaverSide::LocksAfterTheRequest:
        XScreenSaverRuns();
        break;
    }
  }

  // A command on the show's PATH: a shell script of `body`.
  void Command(const std::string& name, const std::string& body) {
    fs::permissions(folder.Write(name, "#!/bin/sh\n" + body + "\n"), fs::perms::owner_all);
  }

  // XScreenSaver's daemon: its window, a child of the root marked with its version.
  void XScreenSaverRuns() {
    maker.TextProperty(maker.Make(maker.root()), "_SCREENSAVER_VERSION", "6.06");
  }

  // XScreenSaver's state LOCK since `time`, laid out as Debian's XScreenSaver 6.06 does.
  void XScreenSaverLocked(std::time_t time) {
    maker.RootStatus("_SCREENSAVER_STATUS", {"LOCK", std::to_string(time), "0"});
  }

  // Whether a locker could take the keyboard and the pointer.
  static bool GrabsFree() {
    test::GrabProbe probe;
    return !probe.KeyboardHeld() && !probe.PointerHeld();
  }

  test::X11WindowsMaker maker;
  std::optional<test::ChildProcess> sessionBus;
  std::optional<test::ChildProcess> systemBus;
  std::optional<test::ChildProcess> screenSaver;
};

std::string DesktopName(const testing::TestParamInfo<DesktopCase>& info) {
  return info.param.name;
}

// A key brings no lock: the way that took the request leaves the keyboard and the pointer
// to the locker it woke, takes them back when none holds the session, and the show's own
// panel opens; the password ends the show.
class DesktopThatDoesNotLock : public LockingDesktop {};

TEST_P(DesktopThatDoesNotLock, LeavesTheShowToItsOwnPanel) {
  ASSERT_NO_FATAL_FAILURE(SetUpDesktop(GetParam()));
  StartProtected();
  Xdotool({"key", "space"});
  EXPECT_TRUE(test::WaitFor(GrabsFree)) << "a woken locker never had the keyboard and the pointer";
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() != kRed; }))
      << "the password panel never opened";
  ASSERT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(800)))
      << "the show ended with the desktop open, exit code " << show->WaitForExit().value_or(-1);
  ExpectGrabsHeld();
  TypePassword();
}

INSTANTIATE_TEST_SUITE_P(
    Lock, DesktopThatDoesNotLock,
    testing::Values(DesktopCase{"RequestTakenNothingMore", std::vector<std::string>{}},
                    DesktopCase{"SaverActiveWithoutLocking",
                                std::vector<std::string>{"--active-without-locking"}},
                    DesktopCase{"LockedHintLeftOn",
                                std::vector<std::string>{"--logind", "--hint-left-on"}},
                    DesktopCase{"MatesLockDisabled",
                                std::vector<std::string>{"--active-without-locking", "--also",
                                                         "org.mate.ScreenSaver"},
                                MateLockDisabled("true")},
                    DesktopCase{"XfcesLockOff",
                                std::vector<std::string>{"--active-without-locking", "--also",
                                                         "org.xfce.ScreenSaver"},
                                XfceLockEnabled("false")},
                    DesktopCase{"XScreenSaversLockLeftByItsEndedDaemon",
                                std::nullopt,
                                {},
                                XScreenSaverSide::LockLeftByEndedDaemon},
                    DesktopCase{"XScreenSaversLockOlderThanTheRequest",
                                std::nullopt,
                                {},
                                XScreenSaverSide::OldLockOfRunningDaemon}),
    DesktopName);

// A locker that takes the keyboard and the pointer, and then shows that it holds the
// session, ends the show.
class DesktopThatLocks : public LockingDesktop {};

TEST_P(DesktopThatLocks, EndsTheShow) {
  ASSERT_NO_FATAL_FAILURE(SetUpDesktop(GetParam()));
  StartProtected();
  ASSERT_TRUE(test::WaitFor([] { return !GrabsFree(); }))
      << "the keyboard and the pointer are free under the protected show";
  Xdotool({"key", "space"});
  if (GetParam().xscreensaver == XScreenSaverSide::LocksAfterTheRequest) {
    ASSERT_TRUE(test::WaitFor(GrabsFree)) << "XScreenSaver never had the keyboard and the pointer";
    XScreenSaverLocked(std::time(nullptr));
  }
  EXPECT_EQ(show->WaitForExit(), 0) << "the lock did not end the show";
}

INSTANTIATE_TEST_SUITE_P(
    Lock, DesktopThatLocks,
    testing::Values(
        DesktopCase{"LockedHintTurnsOn", std::vector<std::string>{"--locks", "--logind"}},
        DesktopCase{"MatesSaver",
                    std::vector<std::string>{"--locks", "--also", "org.mate.ScreenSaver"},
                    MateLockDisabled("false")},
        DesktopCase{"XfcesSaver",
                    std::vector<std::string>{"--locks", "--also", "org.xfce.ScreenSaver"},
                    XfceLockEnabled("true")},
        DesktopCase{"XfcesSaverLockNeverSet",
                    std::vector<std::string>{"--locks", "--also", "org.xfce.ScreenSaver"},
                    kXfceLockNeverSet},
        DesktopCase{"XScreenSaver", std::nullopt, {}, XScreenSaverSide::LocksAfterTheRequest}),
    DesktopName);

}  // namespace
}  // namespace pgw
