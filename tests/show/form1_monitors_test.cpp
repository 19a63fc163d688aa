// The show in this process on two screens of Qt's offscreen platform (two_screens.json: the
// primary, 800 x 600, and a smaller one on its right): which view covers which screen, what
// each shows in each mode, and where the exit bar, the clock and the password panel go. No
// pixels: the views' own state is read.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <optional>
#include <string>

#include "saver/show/form1.h"
#include "saver/show/monitor_plan.h"
#include "tests/effects/scripted_random.h"
#include "tests/show/run_show_tests.h"
#include "tests/support/colours.h"
#include "tests/support/fake_player.h"
#include "tests/support/fake_pointer.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

const QRect kLeft(0, 0, 800, 600);  // the primary screen
const QRect kRight(800, 0, 640, 480);

class ShowOnTwoScreens : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the offscreen layout was not read";
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), kLeft);
    settings.Pages[0] = red;
    settings.Pages[1] = green;
    settings.Pages[2] = blue;
    settings.WithholdSeconds = "60";
  }

  Form1& Open(MonitorMode mode) {
    settings.Monitors = mode;
    form.emplace(settings, folder.path(), ShowPlatform{pointer, random, nullptr, nullptr});
    form->Start();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(View(0)));
    return *form;
  }
  MonitorView* View(std::size_t i) { return form->Views().at(i).get(); }
  // The file view `i` was asked to show.
  std::string Shown(std::size_t i) {
    return View(i)
        ->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"))
        ->url()
        .toLocalFile()
        .toStdString();
  }

  test::TempFolder folder;
  const std::string red = folder.Write("red.htm", test::ColourPage(test::kRed));
  const std::string green = folder.Write("green.htm", test::ColourPage(test::kGreen));
  const std::string blue = folder.Write("blue.htm", test::ColourPage(test::kBlue));
  SaverSettings settings;
  test::FakePointer pointer;
  test::ScriptedRandom random;
  test::FakePlayer player;
  std::optional<Form1> form;
};

// One view per screen, the primary's first, each covering its screen.
TEST_F(ShowOnTwoScreens, EachScreenHasAViewThePrimarysFirst) {
  Open(MonitorMode::Each);
  ASSERT_EQ(form->Views().size(), 2u);
  EXPECT_EQ(View(0)->geometry(), kLeft);
  EXPECT_EQ(View(1)->geometry(), kRight);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(View(i)->PageArea().size(), View(i)->size()) << "view " << i;
  }
}

// The primary screen's view is shown first, and the others as it is activated: they would
// otherwise set up their windows and browsers before it, and the show's time, counted from
// its activation, would start late on every screen. Should it never be activated (a window
// manager that keeps the keyboard elsewhere), the other screens are covered all the same.
TEST_F(ShowOnTwoScreens, OtherScreensCoveredAsThePrimaryIsActivatedOrSoonWithout) {
  // Swallows the activation of every window.
  struct NoActivation : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      return event->type() == QEvent::WindowActivate;
    }
  };
  for (bool activated : {true, false}) {
    SCOPED_TRACE(activated ? "activated" : "never activated");
    form.reset();
    NoActivation filter;
    if (!activated) qApp->installEventFilter(&filter);
    settings.Monitors = MonitorMode::Each;
    form.emplace(settings, folder.path(), ShowPlatform{pointer, random, nullptr, nullptr});
    form->Start();
    EXPECT_TRUE(View(0)->isVisible());
    if (activated) {
      // This platform activates a window as it is shown.
      ASSERT_TRUE(QTest::qWaitFor([&] { return View(0)->isActiveWindow(); }));
      EXPECT_TRUE(View(1)->isVisible()) << "not shown as the primary was activated";
    } else {
      EXPECT_FALSE(View(1)->isVisible()) << "shown before the primary's activation";
      EXPECT_TRUE(QTest::qWaitFor([&] { return View(1)->isVisible(); }, 3000));
    }
    qApp->removeEventFilter(&filter);
  }
}

// What each view shows in each mode: its own entry, the same entry, or (besides the
// primary) only the background; and, once loaded, the page of that entry.
TEST_F(ShowOnTwoScreens, ModesGiveTheViewsTheirEntries) {
  struct Row {
    MonitorMode mode;
    int second;
  };
  for (const Row& row :
       {Row{MonitorMode::Each, 1}, Row{MonitorMode::Same, 0}, Row{MonitorMode::One, kNoEntry}}) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    form.reset();
    Open(row.mode);
    EXPECT_EQ(View(0)->Entry(), 0);
    EXPECT_EQ(View(1)->Entry(), row.second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(0) == red; }));
    if (row.second != kNoEntry) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(1) == settings.Pages.At(row.second); }));
    }
  }
}

// The exit bar lies at the desktop's left edge, in the left screen's view, as tall as its
// screen; the clock shows on the views that show entries.
TEST_F(ShowOnTwoScreens, ExitBarAtTheDesktopsLeftEdgeClockWhereEntriesShow) {
  settings.ClockEnabled = true;
  for (MonitorMode mode : {MonitorMode::Same, MonitorMode::One}) {
    SCOPED_TRACE(static_cast<int>(mode));
    form.reset();
    Open(mode);
    QWidget* bar = View(0)->findChild<QWidget*>(QStringLiteral("Frame1"));
    ASSERT_NE(bar, nullptr) << "the exit bar is not in the left screen's view";
    EXPECT_EQ(bar->height(), kLeft.height());
    EXPECT_EQ(View(1)->findChild<QWidget*>(QStringLiteral("Frame1")), nullptr);
    QWidget* clock0 = View(0)->findChild<QWidget*>(QStringLiteral("Frame2"));
    QWidget* clock1 = View(1)->findChild<QWidget*>(QStringLiteral("Frame2"));
    // The second view comes after the first; its clock follows it on the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock0->isVisible() && View(1)->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(clock1->isVisible(), mode == MonitorMode::Same);
  }
}

}  // namespace
}  // namespace pgw

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return pgw::test::RunShowTests(argc, argv);
}
