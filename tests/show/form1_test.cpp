// The show window in this process, on a real X display, with the desktop's pointer,
// session lock and media player replaced: the clock panel, when the music starts, the
// keys and pointer moves that end the show, the rotation's withhold time, and the
// background colour around a browser of a fixed size.
#include "saver/show/form1.h"
#include "saver/show/clock_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <optional>
#include <string_view>

#include "saver/settings/load_settings.h"
#include "saver/settings/profile_file.h"
#include "tests/effects/scripted_random.h"
#include "tests/show/run_show_tests.h"
#include "tests/support/colours.h"
#include "tests/support/fake_player.h"
#include "tests/support/fake_pointer.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"

// "(x, y) w x h", for messages.
void PrintTo(const QRect& rect, std::ostream* os) {
  *os << "(" << rect.x() << ", " << rect.y() << ") " << rect.width() << " x " << rect.height();
}

namespace pgw {
namespace {

class ShowWindow : public testing::Test {
 protected:
  void SetUp() override {
    settings.Pages[0] =
        folder.Write("page.htm", "<html><body style='background:#00f'></body></html>");
    settings.WithholdSeconds = "60";
  }

  // Opens the show and waits until it is active.
  Form1& Open() {
    form.emplace(settings, folder.path(), ShowPlatform{pointer, random, &player, nullptr});
    form->Start();
    EXPECT_TRUE(QTest::qWaitForWindowActive(View()));
    return *form;
  }

  // The primary monitor's view.
  MonitorView* View() { return form->Views().front().get(); }
  QFrame* Frame2() { return View()->findChild<QFrame*>(QStringLiteral("Frame2")); }
  QLabel* Label1() { return View()->findChild<QLabel*>(QStringLiteral("Label1")); }

  test::TempFolder folder;
  SaverSettings settings;
  test::FakePointer pointer;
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
  View()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(View()));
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

// The show opened on the text of a settings file, read as the saver reads pgwh.ini, with
// three entries: a red page, a green one and a blue one.
class ShowOfSettingsFile : public ShowWindow {
 protected:
  // Reads the three entries and the [Display] lines `display` into a new record, and opens
  // a new show on it.
  Form1& OpenWith(std::string_view display) {
    form.reset();
    settings = SaverSettings{};
    LoadSettingsFrom(ProfileFile::Parse(test::SettingsText({red, green, blue}, display)), settings);
    return Open();
  }

  QWidget* Picture1() { return View()->findChild<QWidget*>(QStringLiteral("Picture1")); }
  QWebEngineView* WebBrowser1() {
    return View()->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
  }
  // The page area's colour over the browser until the show reveals it.
  QWidget* BrowserCover() { return View()->findChild<QWidget*>(QStringLiteral("BrowserCover")); }
  // Moves the pointer to `at`, as the show sees a move: its place changes and the view
  // gets a move event. Then waits until the pointer watch has looked, or the show ended.
  bool MovePointer(ScreenPoint at) {
    pointer.at = at;
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(at.x, at.y), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View(), &move);
    const int until = pointer.reads + 1;
    return QTest::qWaitFor([&] { return pointer.reads >= until || form->ShowEnding(); });
  }

  const std::string red = folder.Write("red.htm", test::ColourPage(test::kRed));
  const std::string green = folder.Write("green.htm", test::ColourPage(test::kGreen));
  const std::string blue = folder.Write("blue.htm", test::ColourPage(test::kBlue));
};

// When moves and keys end the show, any key ends it, a modifier on its own too, wherever
// the focus is: the key catcher, the page area or the page.
TEST_F(ShowOfSettingsFile, AnyKeyEndsIt) {
  struct Row {
    const char* name;
    Qt::Key key;
    const char* receiver;
  };
  const Row rows[] = {{"space", Qt::Key_Space, "Text3"},
                      {"Alt", Qt::Key_Alt, "Picture1"},
                      {"Super", Qt::Key_Super_L, "WebBrowser1"},
                      {"a", Qt::Key_A, "Text3"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " to " + row.receiver);
    OpenWith("Withold=60\r\n");
    QWidget* receiver = View()->findChild<QWidget*>(QString::fromLatin1(row.receiver));
    ASSERT_NE(receiver, nullptr);
    // The page takes its keys through the widget that stands in for it.
    if (receiver->focusProxy() != nullptr) receiver = receiver->focusProxy();
    EXPECT_FALSE(form->ShowEnding());
    QTest::keyClick(receiver, row.key);
    EXPECT_TRUE(form->ShowEnding());
  }
}

// A move of more than 3 pixels since the pointer watch last looked ends the show, a move
// of 3 does not; nor does the show's own move of the pointer to (400, 300) as it starts.
// The watch looks where the pointer is once it has seen it move.
TEST_F(ShowOfSettingsFile, MoveOfFourPixelsEndsItThreeDoNot) {
  OpenWith("Withold=60\r\n");
  EXPECT_EQ(pointer.at, (ScreenPoint{400, 300}));
  // Six looks, past its grace after the start, at the place it parked the pointer.
  for (int look = 0; look < 6; ++look) ASSERT_TRUE(MovePointer({400, 300}));
  ASSERT_FALSE(form->ShowEnding()) << "the move to (400, 300) ended the show";
  ASSERT_TRUE(MovePointer({403, 297}));
  ASSERT_TRUE(MovePointer({403, 297}));
  EXPECT_FALSE(form->ShowEnding()) << "a move of 3 pixels ended the show";
  ASSERT_TRUE(MovePointer({407, 297}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->ShowEnding(); }));
}

// A pointer at rest is looked at all the same, every few seconds: a move over another
// program's window, which the show never sees, ends it too.
TEST_F(ShowOfSettingsFile, MoveUnseenByTheShowEndsItAfterAWhile) {
  OpenWith("Withold=60\r\n");
  for (int look = 0; look < 6; ++look) ASSERT_TRUE(MovePointer({400, 300}));
  ASSERT_FALSE(form->ShowEnding());
  pointer.at = {500, 400};
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->ShowEnding(); }, 20000));
}

// A withhold time that is no number keeps the first entry for good, where a number
// changes it (which shows that the check sees a change).
TEST_F(ShowOfSettingsFile, WithholdThatIsNoNumberKeepsTheFirstEntry) {
  struct Row {
    const char* withhold;
    bool changes;
  };
  std::vector<std::string> shown;  // the files the browser went to
  const auto seen = [&](const std::string& file) {
    return std::find(shown.begin(), shown.end(), file) != shown.end();
  };
  for (const Row& row : {Row{"1", true}, Row{"abc", false}}) {
    SCOPED_TRACE(row.withhold);
    shown.clear();
    OpenWith("Withold=" + std::string(row.withhold) + "\r\nEfekat=0\r\n");
    QObject::connect(WebBrowser1(), &QWebEngineView::urlChanged, &*form,
                     [&](const QUrl& url) { shown.push_back(url.toLocalFile().toStdString()); });
    if (row.changes) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return seen(green); }, 30000));
    } else {
      // Once the entry shows, longer than a withhold time of a second takes to change it.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !BrowserCover()->isVisible(); }));
      QTest::qWait(2500);
      EXPECT_FALSE(seen(green) || seen(blue));
      EXPECT_EQ(WebBrowser1()->url().toLocalFile().toStdString(), red);
    }
  }
}

// An effect plays over the entry it covers, which stays in the browser beneath until the
// effect has run out: only then does the view go to another entry. The view's state is
// read between events, where the end of the effect and the change of entry come in one
// step, so a change while the effect plays cannot pass unseen, however slow the browser.
TEST_F(ShowOfSettingsFile, EntryStaysBeneathTheEffectUntilItEnds) {
  OpenWith("Withold=1\r\nEfekat=9\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return View()->TransitionPlaying(); }, 30000));
  const int covered = View()->Entry();
  QDeadlineTimer limit(30000);
  while (View()->TransitionPlaying() && !limit.hasExpired()) {
    ASSERT_EQ(View()->Entry(), covered) << "the view changed its entry while the effect played";
    QTest::qWait(5);
  }
  ASSERT_FALSE(View()->TransitionPlaying()) << "the effect never ended";
  EXPECT_NE(View()->Entry(), covered);
  // The browser follows the view to its entry (red, green, blue in the list).
  const std::string files[] = {red, green, blue};
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return WebBrowser1()->url().toLocalFile().toStdString() == files[View()->Entry()]; }));
}

// The page area around the browser shows the background colour: the settings' colour
// (red in its low byte), white where it is empty. A fixed size centres a browser of that
// size on it.
TEST_F(ShowOfSettingsFile, FixedSizeIsCentredOnTheBackgroundColour) {
  struct Row {
    const char* display;
    QColor background;
    QSize browser;
  };
  const Row rows[] = {
      {"Displaysize=640x480\r\nBackcolor=16711680\r\n", QColor(0, 0, 255), {640, 480}},
      {"Displaysize=800x600\r\nBackcolor=255\r\n", QColor(255, 0, 0), {800, 600}},
      {"Displaysize=640x480\r\nBackcolor=\r\n", QColor(255, 255, 255), {640, 480}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.display);
    OpenWith(std::string(row.display) + "Withold=60\r\n");
    EXPECT_EQ(Picture1()->palette().color(QPalette::Window), row.background);
    EXPECT_TRUE(Picture1()->autoFillBackground());
    const QSize window = View()->size();
    EXPECT_EQ(WebBrowser1()->geometry(), QRect(QPoint((window.width() - row.browser.width()) / 2,
                                                      (window.height() - row.browser.height()) / 2),
                                               row.browser));
  }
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
  return pgw::test::RunShowTests(argc, argv);
}
