// The guard's password panel in the test's own process, without a display: the password
// at its last character, the pauses after wrong guesses on a clock of the test's, no
// paste, and ten thousand random keys that never unlock it.
#include "guard/password_panel.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/qt_app.h"

namespace pgw {
namespace {

constexpr char kPassword[] = "Open Sesame";

class Panel : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(800, 600);
    window.show();
    MakePanel();
  }

  // A new panel, open, with no guesses behind it.
  void MakePanel() {
    panel.reset();
    panel.emplace(
        kPassword, [this] { return now; },
        PasswordPanel::Events{.unlocked = [this] { ++unlocked; },
                              .escaped = [this] { panel->Close(); }});
    Open();
  }
  void Open() { panel->OpenIn(window, window.rect()); }
  QLineEdit& Box() { return panel->Box(); }
  void Type(const char* text) { QTest::keyClicks(&Box(), QString::fromLatin1(text)); }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&Box(), key, modifiers);
  }
  QString Line() { return panel->findChild<QLabel*>(QStringLiteral("Label4"))->text(); }
  // Whether a key typed comes into the box (which keeps it).
  bool TakesKeys() {
    const QString before = Box().text();
    Type("x");
    return Box().text() == before + QStringLiteral("x");
  }

  QApplication& app = test::App();  // before any widget
  std::int64_t now = 0;
  int unlocked = 0;
  QWidget window;
  std::optional<PasswordPanel> panel;
};

TEST_F(Panel, ThePasswordUnlocksAtItsLastCharacter) {
  Type("Open Sesam");
  EXPECT_EQ(unlocked, 0);
  Type("e");
  EXPECT_EQ(unlocked, 1);
}

TEST_F(Panel, LetterCaseCounts) {
  Type("open sesame");
  EXPECT_EQ(unlocked, 0);
}

// Each way of taking a wrong text away is a guess: the box empties and takes nothing for
// a second, and the panel says why; then it takes keys again.
TEST_F(Panel, AWrongTextTakenAwayCostsAPause) {
  struct Row {
    const char* name;
    std::function<void()> takeAway;
  };
  const std::vector<Row> rows = {
      {"Return", [this] { Press(Qt::Key_Return); }},
      {"Enter", [this] { Press(Qt::Key_Enter); }},
      {"BackSpace", [this] { Press(Qt::Key_Backspace); }},
      {"Delete after Home", [this] { Press(Qt::Key_Home), Press(Qt::Key_Delete); }},
      {"typed before it", [this] { Press(Qt::Key_Home), Type("z"); }},
      {"all selected and typed over", [this] { Press(Qt::Key_A, Qt::ControlModifier), Type("z"); }},
      {"Esc and open again", [this] { Press(Qt::Key_Escape), Open(); }},
      {"opened anew", [this] { Open(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakePanel();
    ASSERT_TRUE(TakesKeys());
    Type("1234");
    row.takeAway();
    EXPECT_TRUE(Box().text().isEmpty());
    EXPECT_TRUE(Line().startsWith(QStringLiteral("Wrong password. Wait "))) << Line().toStdString();
    Type("Open Sesame");
    EXPECT_EQ(unlocked, 0) << "the password was taken during the pause";
    EXPECT_TRUE(Box().text().isEmpty());
    now += 999;
    EXPECT_FALSE(TakesKeys()) << "the first pause is a second";
    now += 1;
    EXPECT_TRUE(TakesKeys());
    EXPECT_EQ(Line(), QStringLiteral("or press Esc to close this window"));
  }
}

// Typing on at the end is no guess; an empty box given up is none either.
TEST_F(Panel, TypingAndEmptyGivingUpCostNothing) {
  Type("Open");
  Press(Qt::Key_Return);
  // The first guess: a second's pause.
  now += 1000;
  Press(Qt::Key_Return);
  Press(Qt::Key_Escape);
  Open();
  Type("Open Sesame");
  EXPECT_EQ(unlocked, 1);
}

// Nothing comes into the box but typed keys: no paste by keys, by the middle button, by a
// menu, or by a drop.
TEST_F(Panel, PasteIsRefused) {
  QGuiApplication::clipboard()->setText(QString::fromLatin1(kPassword));
  if (QGuiApplication::clipboard()->supportsSelection()) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(kPassword), QClipboard::Selection);
  }
  Press(Qt::Key_V, Qt::ControlModifier);
  Press(Qt::Key_Insert, Qt::ShiftModifier);
  QTest::mouseClick(&Box(), Qt::MiddleButton);
  EXPECT_TRUE(Box().text().isEmpty());
  EXPECT_EQ(Box().contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_FALSE(Box().acceptDrops());
  EXPECT_EQ(unlocked, 0);
}

// Ten thousand random keys with random modifiers, Esc opening the panel again, the
// clock running on: nothing crashes and nothing unlocks; the password still does.
TEST_F(Panel, RandomKeysNeverUnlock) {
  const std::array<Qt::Key, 34> keys = {
      Qt::Key_A,      Qt::Key_E,       Qt::Key_O,      Qt::Key_S,         Qt::Key_Space,
      Qt::Key_1,      Qt::Key_0,       Qt::Key_Shift,  Qt::Key_Control,   Qt::Key_Alt,
      Qt::Key_Meta,   Qt::Key_Super_L, Qt::Key_Return, Qt::Key_Enter,     Qt::Key_Escape,
      Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Up,
      Qt::Key_Down,   Qt::Key_Home,    Qt::Key_End,    Qt::Key_Backspace, Qt::Key_Delete,
      Qt::Key_Insert, Qt::Key_V,       Qt::Key_C,      Qt::Key_X,         Qt::Key_Z,
      Qt::Key_F1,     Qt::Key_F12,     Qt::Key_PageUp, Qt::Key_Menu};
  const std::array<Qt::KeyboardModifiers, 6> modifiers = {
      Qt::NoModifier,  Qt::ShiftModifier, Qt::ControlModifier,
      Qt::AltModifier, Qt::MetaModifier,  Qt::ControlModifier | Qt::AltModifier};
  QGuiApplication::clipboard()->setText(QString::fromLatin1(kPassword));
  std::mt19937 random(20261213);
  for (int i = 0; i < 10000; ++i) {
    Press(keys[random() % keys.size()], modifiers[random() % modifiers.size()]);
    if (!panel->isVisible()) Open();
    now += random() % 400;
  }
  EXPECT_EQ(unlocked, 0);
  now += 60000;
  Open();
  Type("Open Sesame");
  EXPECT_EQ(unlocked, 1);
}

}  // namespace
}  // namespace pgw
