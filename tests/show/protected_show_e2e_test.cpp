// The protected show: Pagewheel.scr /S with a password, on a real X display, where no
// session lock takes over: its own password panel is the only way out. Driven by a real
// keyboard and pointer (xdotool) and read back from the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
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

// A protected show on a desktop whose screen saver takes lock requests (on a session bus
// of the test's own), and whose loginctl and xdg-screensaver say yes to everything: the
// lock counts only once the screen saver is seen holding the screen.
class LockingDesktop : public ProtectedShow {
 protected:
  void SetUp() override {
    ProtectedShow::SetUp();
    const std::optional<std::string> address =
        test::StartForFirstLine({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, bus);
    ASSERT_TRUE(address && !address->empty()) << "dbus-daemon did not start";
    setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    for (const char* command : {"loginctl", "xdg-screensaver"}) {
      fs::permissions(folder.Write(command, "#!/bin/sh\nexit 0\n"), fs::perms::owner_all);
    }
  }

  // The screen saver on the bus; `locks` says whether it locks when asked.
  void StartScreenSaver(bool locks) {
    std::vector<std::string> command = {FAKE_SCREEN_SAVER};
    if (locks) command.push_back("--locks");
    ASSERT_EQ(test::StartForFirstLine(command, screenSaver), "ready")
        << "the screen saver is not on the bus";
  }

  std::optional<test::ChildProcess> bus;
  std::optional<test::ChildProcess> screenSaver;
};

TEST_F(LockingDesktop, LockThatNeverHoldsLeavesTheShowToItsOwnPanel) {
  StartScreenSaver(false);
  StartProtected();
  Xdotool({"key", "space"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() != kRed; }))
      << "the password panel never opened";
  EXPECT_TRUE(show->Running()) << "the show ended with the desktop open";
  Xdotool({"key", "Escape"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }));
  Unlock();
}

TEST_F(LockingDesktop, LockThatHoldsEndsTheShow) {
  StartScreenSaver(true);
  StartProtected();
  Xdotool({"key", "space"});
  EXPECT_EQ(show->WaitForExit(), 0);
}

}  // namespace
}  // namespace pgw
