/*
 * Runs X11Windows against a live X display for three jobs: finding a window by its title in any
 * letter case at several depths under the root, reading XScreenSaver's state from a root window
 * property, and telling whether its daemon runs. Each test makes its windows and properties
 * through X11WindowsMaker and then asks X11Windows; the title tests call Sync in between.
 * RootPropertyWatch is checked for reporting changes of a root property through a Qt event loop,
 * and CMouse for the pointer position it leaves behind.
 */
#include "saver/utilities/x11_windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <functional>

#include "saver/utilities/cmouse.h"
#include "saver/utilities/qt_pointer.h"
#include "saver/utilities/root_property_watch.h"
#include "tests/support/child_process.h"
#include "tests/support/x11_windows_maker.h"

namespace pgw {
namespace {

class X11WindowsTest : public testing::Test {
 protected:
  // Each assertion here ends the test before its body: when there is no display, when the maker
  // failed, or when X11Windows could not connect.
  void SetUp() override {
    ASSERT_TRUE(test::HaveDisplay()) << "needs an X display: run tools/test.sh";
    ASSERT_TRUE(maker.ok());
    ASSERT_TRUE(windows.connected());
  }
  test::X11WindowsMaker maker;
  X11Windows windows;
};

// How a window carrying the title is placed on the desktop.
struct Placement {
  const char* name;
  // Makes a window on the maker's display and gives it the title in its own way.
  std::function<void(test::X11WindowsMaker&, const std::string& title)> make;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class TitledWindow : public X11WindowsTest,
                     public testing::WithParamInterface<std::tuple<Placement, const char*>> {};

TEST_P(TitledWindow, IsFoundWhateverTheLetterCase) {
  const auto& [placement, title] = GetParam();
  // Nothing may carry the title before the case makes its window, so a window left over from an
  // earlier case would fail here.
  EXPECT_FALSE(windows.HasWindowTitled("PagewheelHost"));
  placement.make(maker, title);
  maker.Sync();
  EXPECT_TRUE(windows.HasWindowTitled("PagewheelHost"));
  EXPECT_FALSE(windows.HasWindowTitled("Pagewheel settings..."));
}

INSTANTIATE_TEST_SUITE_P(
    Probe, TitledWindow,
    testing::Combine(testing::Values(Placement{"Hidden",
                                               [](auto& m, const std::string& t) {
                                                 // Titled but never shown: an unmapped window still
                                                 // counts.
                                                 m.Title(m.Make(m.root()), t);
                                               }},
                                     Placement{"Shown",
                                               [](auto& m, const std::string& t) {
                                                 Window w = m.Make(m.root());
                                                 m.Title(w, t);
                                                 m.Show(w);
                                               }},
                                     Placement{"NetWmNameOnly",
                                               [](auto& m, const std::string& t) {
                                                 // Titled only through NetTitle, so the search must
                                                 // read this name as well as the one Title sets.
                                                 m.NetTitle(m.Make(m.root()), t);
                                               }},
                                     Placement{"InsideAFrame",
                                               [](auto& m, const std::string& t) {
                                                 Window frame = m.Make(m.root());
                                                 m.Show(frame);
                                                 // The title sits on a shown child of a shown frame,
                                                 // one level below the root's children.
                                                 Window client = m.Make(frame);
                                                 m.Title(client, t);
                                                 m.Show(client);
                                               }},
                                     Placement{"InsideAWrappedFrame",
                                               [](auto& m, const std::string& t) {
                                                 Window frame = m.Make(m.root());
                                                 Window wrapper = m.Make(frame);
                                                 // Nothing here is shown, and the title sits two
                                                 // levels below the frame.
                                                 m.Title(m.Make(wrapper), t);
                                               }}),
                     testing::Values("PagewheelHost", "pagewheelhost", "PAGEWHEELHOST")),
    [](const auto& info) {
      // Gives names such as Shown_pagewheelhost: the placement, then the title as written.
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

TEST_F(X11WindowsTest, OtherTitlesDoNotCount) {
  // Longer, shorter, space-led and empty titles: only the whole title matches, letter case aside.
  for (const char* title : {"PagewheelHost2", "PagewheelHos", " PagewheelHost", ""}) {
    maker.Title(maker.Make(maker.root()), title);
  }
  maker.Sync();
  EXPECT_FALSE(windows.HasWindowTitled("PagewheelHost"));
}

// XScreenSaver's state on the root window: the atom LOCK first while it has locked the
// screen (AUTH while its password dialog is up), BLANK while it only blanks it, 0 when
// neither; then the time it took that state, in one item up to 6.10 and in two halves from
// 6.11 on. The display is shared: the state goes again whatever the test's outcome.
class XScreenSaverState : public X11WindowsTest {
 protected:
  void TearDown() override { maker.RemoveRootProperty("_SCREENSAVER_STATUS"); }
};

TEST_F(XScreenSaverState, IsReadFromTheRootWindowWithItsTime) {
  EXPECT_FALSE(windows.XScreenSaverState()) << "without XScreenSaver";
  struct Row {
    std::vector<std::string> status;
    bool locked;
    std::int64_t since;
  };
  // Items are written as atom names or numbers. The AUTH row puts the time in two halves, with a
  // zero high half.
  for (const Row& row : {Row{{"LOCK", "1700000000", "0"}, true, 1'700'000'000},
                         Row{{"AUTH", "0", "1700000000", "3"}, true, 1'700'000'000},
                         Row{{"BLANK", "1700000000", "3"}, false, 1'700'000'000},
                         Row{{"0", "1700000000", "0"}, false, 1'700'000'000},
                         // Past 2038: the items are unsigned.
                         Row{{"LOCK", "4000000000", "0"}, true, 4'000'000'000}}) {
    // Each row replaces the property, so each read sees only that row's value.
    maker.RootStatus("_SCREENSAVER_STATUS", row.status);
    const auto state = windows.XScreenSaverState();
    ASSERT_TRUE(state) << row.status[0] << " " << row.status[1];
    EXPECT_EQ(state->locked, row.locked) << row.status[0] << " " << row.status[1];
    EXPECT_EQ(state->since, row.since) << row.status[0] << " " << row.status[1];
  }
  maker.RemoveRootProperty("_SCREENSAVER_STATUS");
  EXPECT_FALSE(windows.XScreenSaverState());
}

// XScreenSaver's changes of state are told as they come, to a program that waits for
// them in its event loop.
TEST_F(XScreenSaverState, ChangesAreToldAsTheyCome) {
  int argc = 1;
  char name[] = "x11_windows_test";
  char* argv[] = {name, nullptr};
  // QCoreApplication keeps a reference to argc, so argc and argv are declared before it and
  // outlive it.
  QCoreApplication app(argc, argv);
  int told = 0;
  // The callback only counts notices, which arrive through the Qt event loop.
  RootPropertyWatch watch("_SCREENSAVER_STATUS", [&] { ++told; });
  const auto toldOnce = [&] {
    // Events are processed inside the wait so the watch can deliver its notice. The count must be
    // exactly one, so a doubled notice fails too.
    return test::WaitFor([&] {
      QCoreApplication::processEvents();
      return told == 1;
    });
  };
  maker.RootStatus("_SCREENSAVER_STATUS", {"LOCK", "1700000000", "0"});
  EXPECT_TRUE(toldOnce()) << "a new state";
  // Reset so that the removal is counted on its own.
  told = 0;
  maker.RemoveRootProperty("_SCREENSAVER_STATUS");
  EXPECT_TRUE(toldOnce()) << "the state gone";
}

// XScreenSaver's daemon marks a window of its own, a child of the root that is never
// mapped, with its version.
TEST_F(X11WindowsTest, XScreenSaversDaemonIsFoundByItsWindow) {
  EXPECT_FALSE(windows.XScreenSaverRuns()) << "without XScreenSaver";
  const Window other = maker.Make(maker.root());
  // A root child with another _SCREENSAVER_ property does not count, and neither window is ever
  // shown.
  maker.TextProperty(other, "_SCREENSAVER_OTHER", "6.06");
  EXPECT_FALSE(windows.XScreenSaverRuns());
  const Window daemon = maker.Make(maker.root());
  // Only _SCREENSAVER_VERSION marks the daemon.
  maker.TextProperty(daemon, "_SCREENSAVER_VERSION", "6.06");
  EXPECT_TRUE(windows.XScreenSaverRuns());
}

TEST_F(X11WindowsTest, CMouseMovesTheRealPointer) {
  int argc = 1;
  char name[] = "x11_windows_test";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  QtPointer pointer;
  CMouse mouse(pointer);
  mouse.x(100.5f);
  mouse.Y(301.5f);
  // The values read back are whole pixels: 100.5 gives 100 and 301.5 gives 302, each half going to
  // its even neighbour.
  EXPECT_EQ(mouse.x(), 100.0f);
  EXPECT_EQ(mouse.Y(), 302.0f);
}

}  // namespace
}  // namespace pgw
