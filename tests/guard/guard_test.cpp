// The guard in the test's own process, on two screens of Qt's offscreen platform, with a
// session lock and a desktop of the test's: where the password panel opens, what keys and
// the exit bar do in each exit mode, and how a session lock takes over.
#include "guard/guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "tests/support/fake_pointer.h"

namespace pgw {
namespace {

const QRect kLeft(0, 0, 800, 600);
const QRect kRight(800, 0, 640, 480);

// A desktop whose windows never lie over the guard.
class NothingAbove : public WindowStack {
 public:
  bool Covered(unsigned long, const std::vector<unsigned long>&) override { return false; }
};

// A session lock the test answers for: it keeps what the guard asked.
class AnsweredLock : public SessionLock {
 public:
  void Lock(LockProgress progress) override {
    ++requests;
    asked = std::move(progress);
  }
  int requests = 0;
  std::optional<LockProgress> asked;
};

class GuardOnTwoScreens : public testing::Test {
 protected:
  void SetUp() override {
    settings.PasswordProtection = true;
    settings.Password = "secret";
  }
  Guard& Start() {
    guard.emplace(settings, GuardPlatform{pointer, stack, lock, [this] { return now; }, ""});
    guard->Start();
    return *guard;
  }
  QLineEdit& Box() { return guard->Panel().Box(); }
  bool PanelOpen() { return guard->Panel().isVisible(); }
  void Key(Qt::Key key) { QTest::keyClick(&guard->Cover(), key); }

  SaverSettings settings;
  test::FakePointer pointer;
  NothingAbove stack;
  AnsweredLock lock;
  std::int64_t now = 0;
  std::optional<Guard> guard;
};

TEST_F(GuardOnTwoScreens, CoversBothScreens) {
  Start();
  EXPECT_EQ(guard->Cover().geometry(), kLeft.united(kRight));
  EXPECT_EQ(guard->Cover().windowTitle(), QStringLiteral("PagewheelHost"));
}

// The panel opens at once on the screen that holds the pointer, centred there, while the
// session lock is still being tried; the password ends the guard.
TEST_F(GuardOnTwoScreens, PanelOpensAtOnceWhereThePointerIs) {
  struct Row {
    ScreenPoint pointer;
    QRect screen;
  };
  for (const Row& row : {Row{{1000, 200}, kRight}, Row{{100, 500}, kLeft}}) {
    SCOPED_TRACE(row.screen.x());
    guard.reset();
    Start();
    pointer.at = row.pointer;
    Key(Qt::Key_A);
    ASSERT_TRUE(PanelOpen());
    EXPECT_GT(lock.requests, 0);
    EXPECT_EQ(guard->Panel().geometry().center(), row.screen.center());
    EXPECT_TRUE(Box().hasFocus());
    QTest::keyClicks(&Box(), QStringLiteral("secret"));
    EXPECT_TRUE(guard->Ending());
  }
}

// Exit mode 1: a key asks for the password. Exit mode 2: keys do nothing, the exit bar
// does, once the pointer has brought it into view at the left edge.
TEST_F(GuardOnTwoScreens, KeysAndTheExitBarByExitMode) {
  Start();
  Key(Qt::Key_Shift);
  EXPECT_TRUE(PanelOpen()) << "exit mode 1: a key opens the panel";

  guard.reset();
  settings.Exit = ExitMode::ByBar;
  Start();
  Key(Qt::Key_A);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(PanelOpen()) << "exit mode 2: keys do nothing";
  QWidget* bar = guard->Cover().findChild<QWidget*>(QStringLiteral("Frame1"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->height(), kLeft.height());
  pointer.at = {10, 300};
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->x() == 0; })) << "the bar never came";
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 300));
  EXPECT_TRUE(PanelOpen()) << "a click on the bar opens the panel";
}

// A lock request taken and then held ends the guard; one that is never confirmed leaves the
// panel open and the guard on guard.
TEST_F(GuardOnTwoScreens, ASessionLockThatHoldsTakesOver) {
  for (const bool holds : {false, true}) {
    SCOPED_TRACE(holds);
    guard.reset();
    Start();
    Key(Qt::Key_A);
    ASSERT_TRUE(lock.asked);
    lock.asked->taken();
    if (!holds) lock.asked->notHeld();
    lock.asked->done(holds);
    EXPECT_EQ(guard->Ending(), holds);
    EXPECT_EQ(PanelOpen(), !holds);
  }
}

}  // namespace
}  // namespace pgw

// The application lives on main's stack: the guard's windows are gone with it, before the
// program's static objects.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
