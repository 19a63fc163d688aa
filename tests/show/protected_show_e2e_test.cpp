// The protected show: Pagewheel.scr /S with a password, on a real X display, where no
// session lock takes over: its own password panel is the only way out. Driven by a real
// keyboard and pointer (xdotool) and read back from the screen.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <list>
#include <map>
#include <optional>
#include <random>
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
  // the show's until its last character, and the show then ends with exit code 0. The
  // panel's box lies in the middle of the screen, white once it takes keys (grey while a
  // wrong guess's pause lasts).
  void Unlock(const std::string& openingKey = "space") {
    Xdotool({"key", openingKey});
    ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == test::kWhite; }))
        << "the password panel never opened, or never took keys";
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

  // The show the guard runs; 0 while there is none.
  pid_t ShowUnderTheGuard() { return test::ShowUnderTheGuard(show->pid(), saver); }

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
  const pid_t shown = ShowUnderTheGuard();
  ASSERT_GT(shown, 0) << "no show under the guard";
  std::vector<pid_t> engine = test::Descendants(shown);
  ASSERT_FALSE(engine.empty()) << "no engine process under the show";
  for (pid_t pid : engine) ::kill(pid, SIGKILL);
  // What the show does once the first quick tries are over: 5 s of it.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const long before = test::ProcessorTicks(shown);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const long used = test::ProcessorTicks(shown) - before;
  ASSERT_EQ(ShowUnderTheGuard(), shown) << "the show ended with its engine";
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

// 100 KB of text offered as the clipboard and as the selection that a middle click pastes,
// for as long as the test runs.
class PasteOffered {
 public:
  explicit PasteOffered(const test::TempFolder& folder)
      : text_(folder.Write("paste.txt", std::string(100 * 1024, 'x'))) {
    for (const char* selection : {"clipboard", "primary"}) {
      offers_.emplace_back(std::vector<std::string>{
          "sh", "-c", "exec xclip -quiet -selection \"$1\" -i <\"$0\" >/dev/null 2>&1", text_,
          selection});
    }
  }

 private:
  std::string text_;
  std::list<test::ChildProcess> offers_;
};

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
  const PasteOffered paste(folder);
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

// The show killed with its engine, crashed, or hung: each time the guard keeps the screen
// covered in the background colour and both grabs held, and starts the show again, which
// shows its entries; the password still ends the guard.
TEST_F(ProtectedShow, NoEndOfTheShowOpensTheDesktop) {
  StartProtected("Backcolor=8421504\r\n");
  for (const int signal : {SIGKILL, SIGSEGV, SIGSTOP}) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t shown = ShowUnderTheGuard();
    ASSERT_GT(shown, 0) << "no show under the guard";
    if (signal == SIGKILL) {
      for (pid_t pid : test::Descendants(shown)) ::kill(pid, SIGKILL);
    }
    ::kill(shown, signal);
    // Until a new show shows its entry: only the entry or the background colour on the
    // screen, and the grabs never free.
    std::vector<test::Rgb> seen;
    bool grabsFree = false;
    test::GrabProbe probe;
    const bool back = test::WaitFor(
        [&] {
          for (const test::Rgb colour : {pixels.Centre(), pixels.At(0, 0)}) {
            if (colour != test::kRed && colour != test::kGrey) seen.push_back(colour);
          }
          grabsFree = grabsFree || !probe.KeyboardHeld() || !probe.PointerHeld();
          const pid_t now = ShowUnderTheGuard();
          return now != 0 && now != shown && pixels.Centre() == test::kRed;
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(back) << "the show never came back";
    EXPECT_TRUE(seen.empty()) << "the screen showed " << test::Describe(seen.front());
    EXPECT_FALSE(grabsFree) << "another client could take the keyboard or the pointer";
  }
  Unlock();
}

// Another client unmaps the guard's window, or lowers it under a window of its own: the
// window is back on top, and the grabs held, at once.
TEST_F(ProtectedShow, TheCoverCannotBeHidden) {
  StartProtected();
  test::X11WindowsMaker maker;
  ASSERT_TRUE(maker.ok());
  const Window cover = std::stoul(test::WindowTitled("PagewheelHost"));
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XUnmapWindow(other, cover);
  XSync(other, False);
  test::GrabProbe probe;
  EXPECT_TRUE(test::WaitFor([&] {
    return pixels.Centre() == kRed && probe.KeyboardHeld() && probe.PointerHeld();
  })) << "the guard's window stays unmapped, or the grabs free";
  const Window blind = maker.Make(maker.root(), 0, 0, pixels.width(), pixels.height());
  maker.Show(blind);
  maker.Sync();
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }));
  XLowerWindow(other, cover);
  XSync(other, False);
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }))
      << "the guard's window stays under another";
  XCloseDisplay(other);
  Unlock();
}

// A wrong password given up with Return costs a pause: the box turns grey and takes
// nothing, not even the password, until the pause is over.
TEST_F(ProtectedShow, GuessingIsSlow) {
  StartProtected();
  Xdotool({"key", "space"});
  // The empty box lies in the middle of the screen.
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == test::kWhite; }))
      << "the password panel never opened";
  Xdotool({"type", "1234"});
  Xdotool({"key", "Return"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() != test::kWhite; }))
      << "the box never turned grey";
  Xdotool({"type", "Open Sesame"});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(300)))
      << "the password was taken during the pause";
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == test::kWhite; }))
      << "the pause never ended";
  Xdotool({"type", "Open Sesam"});
  ExpectGrabsHeld();
  Xdotool({"type", "e"});
  EXPECT_EQ(show->WaitForExit(), 0);
}

// The session ending ends the guard, and the show with it.
TEST_F(ProtectedShow, EndsWithTheShowWhenAskedTo) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    StartProtected();
    ASSERT_GT(ShowUnderTheGuard(), 0);
    ::kill(show->pid(), signal);
    EXPECT_EQ(show->WaitForExit(), 0);
    EXPECT_TRUE(test::WaitFor([&] { return test::ProcessesRunning(saver).empty(); }))
        << "the show outlives its guard";
  }
}

// Every way a protected show starts on monitors of its own runs it under the guard: the
// process started becomes the guard, its window keeps a second show from starting, and
// the show draws inside it.
TEST_F(ProtectedShow, EveryRunModeRunsUnderTheGuard) {
  const std::string guard = folder.File("pagewheel-guard");
  for (const std::vector<std::string>& run :
       {std::vector<std::string>{"/S"}, {"/Y"}, {}, {"/whatever"}}) {
    SCOPED_TRACE(run.empty() ? "no switch" : run.front());
    switches = run;
    StartProtected();
    EXPECT_TRUE(test::CommandLineOf(show->pid()).starts_with(guard + '\0'))
        << "the process started is not the guard";
    EXPECT_GT(ShowUnderTheGuard(), 0) << "no show under the guard";
    EXPECT_EQ(test::RunToEnd({saver, "/S"}), 0) << "a second show did not end at once";
    EXPECT_EQ(test::ProcessesRunning(guard).size(), 1u);
    ::kill(show->pid(), SIGTERM);
    EXPECT_EQ(show->WaitForExit(), 0);
  }
}

// The clock shows over the guarded show as over any other: at the bottom right in the
// largest size, its background colour (green) reaches into the screen's corner.
TEST_F(ProtectedShow, TheClockShowsUnderTheGuard) {
  StartProtected(
      "Sat=1\r\nVelicina sata=4\r\nPozicija sata=3\r\nPozadina sata=65280\r\n"
      "Brojevi sata=255\r\nVrsta sata=4\r\n");
  const int right = pixels.width() - 1;
  const int bottom = pixels.height() - 1;
  EXPECT_TRUE(test::WaitFor([&] { return pixels.At(right, bottom) == test::kGreen; }))
      << "the corner is " << test::Describe(pixels.At(right, bottom));
  EXPECT_EQ(pixels.At(right, bottom - 200), kRed);  // the page above the clock
  Unlock();
}

// The pointer is blank over the guarded show when asked, and drawn when not, as over any
// other show.
TEST_F(ProtectedShow, HideMouseBlanksThePointerUnderTheGuard) {
  for (const char* hide : {"True", "False"}) {
    SCOPED_TRACE(hide);
    StartProtected(std::string("Hidemouse=") + hide + "\r\n");
    const bool hidden = std::string(hide) == "True";
    EXPECT_TRUE(test::WaitFor([&] { return pixels.PointerDrawn() != hidden; }));
    ::kill(show->pid(), SIGTERM);
    EXPECT_EQ(show->WaitForExit(), 0);
  }
}

// A page that makes blobs of 64 MB and keeps them: the show's own process grows until the
// guard ends it and starts the show again; the guard stays, and so does its lock.
TEST_F(ProtectedShow, TheShowsMemoryIsBounded) {
  folder.Write("red.htm",
               "<html><body style='margin:0;background:#ff0000'><script>"
               "const kept = [];"
               "function grow() {"
               "  for (let i = 0; i < 4; ++i) kept.push(new Blob([new Uint8Array(64 << 20)]));"
               "  setTimeout(grow, 50);"
               "}"
               "grow();"
               "</script></body></html>");
  StartProtected();
  const pid_t first = ShowUnderTheGuard();
  ASSERT_GT(first, 0);
  EXPECT_TRUE(test::WaitFor(
      [&] {
        const pid_t now = ShowUnderTheGuard();
        return now != 0 && now != first;
      },
      std::chrono::seconds(120)))
      << "the show grew without end";
  ASSERT_TRUE(show->Running()) << "the guard ended with the show";
  ExpectGrabsHeld();
  Unlock();
}

// Random keys and modifiers through the real keyboard at the open panel: nothing ends the
// guard but the password.
TEST_F(ProtectedShow, RandomKeysDoNotEndIt) {
  const std::vector<std::string> keys = {
      "a",      "1",      "space",        "Return",  "Escape", "BackSpace", "Delete", "Tab",
      "Left",   "Home",   "End",          "Shift_L", "Alt_L",  "Super_L",   "F5",     "ctrl+a",
      "ctrl+v", "ctrl+z", "shift+Insert", "alt+F4",  "ctrl+w", "ctrl+q",    "Menu",   "o"};
  std::mt19937 random(1213);
  StartProtected();
  Xdotool({"key", "space"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() != kRed; }));
  for (int i = 0; i < 150; ++i) {
    Xdotool({"key", keys[random() % keys.size()]});
    ASSERT_TRUE(show->Running()) << "the guard ended, exit code "
                                 << show->WaitForExit().value_or(0);
  }
  ExpectGrabsHeld();
  // Esc closes the panel, however it was left (where the last key closed it, Esc opens it,
  // and the next closes it); the password then ends the guard, once any pause its guesses
  // cost is over.
  ASSERT_TRUE(test::WaitFor([&] {
    if (pixels.Centre() == kRed) return true;
    Xdotool({"key", "Escape"});
    return test::WaitFor([&] { return pixels.Centre() == kRed; }, std::chrono::milliseconds(500));
  }));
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
    Command("loginctl", "exit 0");
    // The last way to lock: once it has run and its request was not confirmed, the
    // keyboard and the pointer stay the show's.
    Command("xdg-screensaver", "/usr/bin/touch '" + LastWayTried() + "'\nexit 0");
  }

  std::string LastWayTried() const { return folder.File("xdg-screensaver-ran"); }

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
  // Whether the show holds them both.
  static bool GrabsHeld() {
    test::GrabProbe probe;
    return probe.KeyboardHeld() && probe.PointerHeld();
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
  // The panel answers at once, long before the ways to lock have all been tried.
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() != kRed; }))
      << "the password panel never opened";
  EXPECT_FALSE(fs::exists(LastWayTried())) << "the panel waited for every way to lock";
  EXPECT_TRUE(test::WaitFor(GrabsFree)) << "a woken locker never had the keyboard and the pointer";
  ASSERT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(800)))
      << "the show ended with the desktop open, exit code " << show->WaitForExit().value_or(-1);
  ASSERT_TRUE(test::WaitFor([&] { return fs::exists(LastWayTried()); }))
      << "the last way to lock was never tried";
  // It takes the request too: the grabs go once more while the guard waits for a sign of
  // the lock, and come back for good once none came.
  EXPECT_TRUE(test::WaitFor(GrabsFree)) << "the last locker never had the keyboard and the pointer";
  ASSERT_TRUE(test::WaitFor(GrabsHeld)) << "the keyboard and the pointer were not taken back";
  ASSERT_TRUE(show->Running()) << "the show ended with the desktop open";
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
