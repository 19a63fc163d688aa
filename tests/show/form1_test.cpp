// The show window in this process, on a real X display, with the desktop's pointer,
// session lock and media player replaced: the clock panel and when the music starts.
#include "saver/show/form1.h"
#include "saver/show/clock_panel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <optional>

#include "tests/effects/scripted_random.h"
#include "tests/support/fake_player.h"
#include "tests/support/fake_pointer.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

class NoLock : public SessionLock {
 public:
  void Lock(std::function<void(bool)> done) override { done(false); }
};

// A desktop whose windows never lie over the show.
class NothingAbove : public WindowStack {
 public:
  bool Covered(unsigned long, const std::vector<unsigned long>&) override { return false; }
};

class ShowWindow : public testing::Test {
 protected:
  void SetUp() override {
    settings.Pages[0] =
        folder.Write("page.htm", "<html><body style='background:#00f'></body></html>");
    settings.WithholdSeconds = "60";
  }

  // Opens the show and waits until it is active.
  Form1& Open() {
    form.emplace(settings, folder.path(),
                 ShowPlatform{pointer, windows, lock, random, &player, nullptr});
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&*form));
    return *form;
  }

  QFrame* Frame2() { return form->findChild<QFrame*>(QStringLiteral("Frame2")); }
  QLabel* Label1() { return form->findChild<QLabel*>(QStringLiteral("Label1")); }

  test::TempFolder folder;
  SaverSettings settings;
  test::FakePointer pointer;
  NothingAbove windows;
  NoLock lock;
  test::ScriptedRandom random;
  test::FakePlayer player;
  std::optional<Form1> form;
};

TEST_F(ShowWindow, EachActivationStartsTheMusicAgain) {
  settings.MusicEnabled = true;
  settings.MusicFile = "/music/song.wav";
  settings.MusicVolume = 600;
  settings.MusicRepeat = 2;
  Open();
  const std::vector<std::string> once{"FileName /music/song.wav", "Volume -2900", "PlayCount 2",
                                      "Play"};
  EXPECT_EQ(player.calls, once);

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(player.calls, twice);
}

TEST_F(ShowWindow, WithoutMusicThePlayerIsNeverGivenAFile) {
  settings.MusicFile = "/music/song.wav";
  Open();
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(ShowWindow, WithoutClockThePanelStaysHidden) {
  Open();
  QTest::qWait(1200);
  EXPECT_FALSE(Frame2()->isVisible());
}

TEST_F(ShowWindow, ClockInTheBottomRightCornerWithTheTime) {
  settings.ClockEnabled = true;
  settings.ClockPosition = 3;
  settings.ClockFontPoints = 50;
  settings.ClockType = 4;
  settings.ClockForeColor = 255;  // red
  // No background colour given (a text that is not a number): the panel stays black.
  Open();
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  EXPECT_EQ(Label1()->text(), "--:--");
  EXPECT_TRUE(Frame2()->isVisible());
  EXPECT_EQ(Label1()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(Frame2()->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(Label1()->font().pointSizeF(), 50.0);
  EXPECT_TRUE(Label1()->font().bold());
  const QRegularExpression time(QStringLiteral("^\\d\\d\\D\\d\\d\\D\\d\\d$"));
  for (int tick = 0; tick < 2; ++tick) {
    // At each tick the panel takes the size of its text, flush with the corner.
    ASSERT_TRUE(QTest::qWaitFor([&] { return time.match(Label1()->text()).hasMatch(); }, 3000))
        << Label1()->text().toStdString();
    EXPECT_EQ(Frame2()->size(), Label1()->size());
    EXPECT_EQ(Frame2()->geometry().right(), screen.width() - 1);
    EXPECT_EQ(Frame2()->geometry().bottom(), screen.height() - 1);
    Label1()->clear();
  }
}

TEST_F(ShowWindow, ClockPositionAndTypeOutsideTheirLists) {
  settings.ClockEnabled = true;
  settings.ClockPosition = -1;
  settings.ClockType = 5;
  Open();
  EXPECT_EQ(Frame2()->pos(), QPoint(48, 0));  // its place at design, (720, 0) twips
  EXPECT_EQ(Label1()->font().pointSizeF(), 8.25);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Label1()->text().isEmpty(); }, 3000));
  EXPECT_EQ(Frame2()->pos(), QPoint(48, 0));
}

// The clock in the middle of the screen would cover the password panel: it gives way
// while the panel is open.
TEST_F(ShowWindow, CentredClockGivesWayToThePasswordPanel) {
  settings.ClockEnabled = true;
  settings.ClockPosition = 4;
  settings.ClockFontPoints = 50;
  settings.PasswordProtection = true;
  settings.Password = "secret";
  Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Frame2()->isVisible(); }));
  QTest::keyClick(&*form, Qt::Key_A);
  QLineEdit* text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return text1->isVisible(); }));
  EXPECT_FALSE(Frame2()->isVisible());
  QTest::qWait(1100);  // a clock tick does not bring it back
  EXPECT_FALSE(Frame2()->isVisible());
  QTest::keyClick(text1, Qt::Key_Escape);
  EXPECT_FALSE(text1->isVisible());
  EXPECT_TRUE(Frame2()->isVisible());
}

TEST(TimeSeparator, FromTheRegionsTimeFormat) {
  EXPECT_EQ(TimeSeparator(QLocale(QLocale::English, QLocale::UnitedStates)), ":");
  EXPECT_EQ(TimeSeparator(QLocale(QLocale::German, QLocale::Germany)), ":");
  EXPECT_EQ(TimeSeparator(QLocale(QLocale::Finnish, QLocale::Finland)), ".");
}

}  // namespace
}  // namespace pgw

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // As the saver does: the web engine's sandbox is off only for root.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
