// The Sound settings and Privacy protection pages of the settings window: what their
// controls say, that none covers another, how they start, and the two scroll bars'
// handlers.
#include "saver/dialog/privacy_page.h"
#include "saver/dialog/sound_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QStyleOptionButton>
#include <QTest>
#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/support/control_texts.h"
#include "tests/support/fake_player.h"
#include "tests/support/find_control.h"
#include "tests/support/layout_checks.h"
#include "tests/support/qt_app.h"
#include "tests/support/scripted_dialogs.h"

namespace pgw {
namespace {

using test::AccessibleName;
using test::Caption;
using test::ExpectNothingOverlapsOrIsCutOff;
using test::Find;

using Controls = std::vector<QWidget*>;

// A control and what it says.
struct Captioned {
  // The control is looked up by object name in the fixture. The caption is Latin-1 text, compared
  // with what Caption() reports for the control.
  QWidget* control;
  const char* caption;
};

// Each row is checked with EXPECT, so one wrong caption does not hide the others. The trace
// carries the control's object name, so a failure says which control it was.
void ExpectCaptions(const std::vector<Captioned>& rows) {
  for (const Captioned& row : rows) {
    SCOPED_TRACE(row.control->objectName().toStdString());
    EXPECT_EQ(Caption(row.control), QString::fromLatin1(row.caption));
  }
}

// Every text shows whole within its control: a single line within a button's or a check
// box's width, and a wrapped text within a label's or a wrapping button's room.
void ExpectTextsFit(const QWidget& page, std::set<const QWidget*> wrappingButtons = {}) {
  // Lays the caption out inside the given room with the given flags and fails if the result is
  // taller or wider than the room. With TextSingleLine a caption that is too long shows up as too
  // wide; with TextWordWrap it shows up as too tall.
  const auto expectFits = [](const QWidget& control, const QRect& room, int flags) {
    SCOPED_TRACE(control.objectName().toStdString());
    const QRect needed = control.fontMetrics().boundingRect(room, flags, Caption(&control));
    EXPECT_LE(needed.height(), room.height());
    EXPECT_LE(needed.width(), room.width());
  };
  // QCheckBox is a QAbstractButton too, so check boxes and push buttons both go through this loop.
  for (const QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
    QStyleOptionButton option;
    // initFrom does not carry the button's text, so the text is set by hand just below.
    option.initFrom(button);
    option.text = button->text();
    // For a check box the room is the contents area beside its indicator; for any other button it
    // is the push-button contents area the style reports.
    const QRect room = button->style()->subElementRect(qobject_cast<const QCheckBox*>(button)
                                                           ? QStyle::SE_CheckBoxContents
                                                           : QStyle::SE_PushButtonContents,
                                                       &option, button);
    // Only buttons the caller names may wrap their caption. Every other button must fit its
    // caption on one line.
    expectFits(*button, room,
               wrappingButtons.count(button) ? Qt::AlignCenter | Qt::TextWordWrap
                                             : Qt::AlignCenter | Qt::TextSingleLine);
  }
  // A label's room is its contentsRect, which lies inside any frame and margins. The label's own
  // alignment is used, and wrapping only if the label wraps.
  for (const QLabel* label : page.findChildren<QLabel*>()) {
    expectFits(*label, label->contentsRect(),
               int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0));
  }
}

// Tab from the first control on, collecting every control that takes the focus.
std::set<QWidget*> ReachedByTab(QWidget& page) {
  // Keyboard focus and Tab only work in an active window, so the page is shown and the test waits
  // until it is active.
  page.show();
  page.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
  // Starts just after the page in the focus chain. It skips every widget that refuses Tab focus or
  // is not visible, such as the hidden old-password panel's box.
  QWidget* first = page.nextInFocusChain();
  while (!(first->focusPolicy() & Qt::TabFocus) || !first->isVisible()) {
    first = first->nextInFocusChain();
  }
  first->setFocus(Qt::TabFocusReason);
  std::set<QWidget*> reached;
  // Tab wraps around the chain, so revisiting controls is harmless: the set keeps each one once.
  // Thirty presses are more than either page's handful of controls needs.
  for (int step = 0; step < 30; ++step) {
    QWidget* focused = QApplication::focusWidget();
    // If no widget holds the focus any more, there is nothing left to tab from.
    if (!focused) break;
    reached.insert(focused);
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  return reached;
}

class SoundPageTest : public testing::Test {
 protected:
  // The comma expression calls test::App() first, so the application exists before the page is
  // built. Members are set up in declaration order: state, player, dialogs, then cdlg1 (which
  // needs dialogs), then page. The Find fields come after page, so they search a finished page.
  SoundPageTest() : page((test::App(), state), player, cdlg1, dialogs, nullptr) {}

  // The page's repeat handler writes its text into DialogRepeat here.
  SettingsWindowState state;
  // Records each request the page makes as a string, in order, such as "Volume -1500".
  test::FakePlayer player;
  test::ScriptedDialogs dialogs;
  CommonDialog cdlg1{dialogs, nullptr};
  SoundPage page;
  // Each field is found by object name once the page exists. The later tests use these pointers.
  QCheckBox* Check1 = Find<QCheckBox>(page, "Check1");
  QPushButton* Command4 = Find<QPushButton>(page, "Command4");
  QPushButton* Command21 = Find<QPushButton>(page, "Command21");
  QLabel* Label2 = Find<QLabel>(page, "Label2");
  QPushButton* Command5 = Find<QPushButton>(page, "Command5");
  QPushButton* Command6 = Find<QPushButton>(page, "Command6");
  QLabel* Label3 = Find<QLabel>(page, "Label3");
  QScrollBar* slider22 = Find<QScrollBar>(page, "slider22");
  QLabel* Label37 = Find<QLabel>(page, "Label37");
  QLabel* Label20 = Find<QLabel>(page, "Label20");
  QScrollBar* slider33 = Find<QScrollBar>(page, "slider33");
};

TEST_F(SoundPageTest, ControlsSayWhatTheyAreForAndNoneCoversAnother) {
  EXPECT_EQ(page.title(), "Sound settings");
  ExpectCaptions({
      {Check1, "Enable background music"},
      {Command4, "Find file"},
      {Command21, "Clear/Disable"},
      {Label2, "Choose one sound file (MP3 recommended)"},
      {Command5, "Test"},
      {Command6, "Stop"},
      {Label3, "Repeat:"},
      {Label37, "1 - 100 repeats"},
      {Label20, "Volume"},
  });
  // The range stands under the repeat scroll bar, its text centred on 1215 twips from the
  // page's left, which is not the scroll bar's centre.
  EXPECT_GT(Label37->y(), slider22->geometry().bottom());
  // The range's centre is checked at 1215 / 15 = 81 pixels, at 15 twips per pixel, with one pixel
  // of rounding either way.
  EXPECT_NEAR(Label37->geometry().center().x(), 81, 1);
  // No wrapping buttons are passed, so every button on this page must fit its caption on one line.
  ExpectTextsFit(page);
  ExpectNothingOverlapsOrIsCutOff(page);
}

TEST_F(SoundPageTest, InitialStates) {
  struct Bar {
    QScrollBar* bar;
    int minimum, maximum, value, singleStep, pageStep;
  };
  // Repeat bar: range 1 to 100, starting at 1, steps of 1 and pages of 5. Volume bar: range 600 to
  // 3500, starting at 600, steps of 50 and pages of 300.
  for (const Bar& row : {Bar{slider22, 1, 100, 1, 1, 5}, Bar{slider33, 600, 3500, 600, 50, 300}}) {
    SCOPED_TRACE(row.bar->objectName().toStdString());
    EXPECT_EQ(row.bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(row.bar->minimum(), row.minimum);
    EXPECT_EQ(row.bar->maximum(), row.maximum);
    EXPECT_EQ(row.bar->value(), row.value);
    EXPECT_EQ(row.bar->singleStep(), row.singleStep);
    EXPECT_EQ(row.bar->pageStep(), row.pageStep);
  }
  EXPECT_FALSE(Check1->isChecked());
  // Label2 is framed and wraps, so a long path stays inside the box instead of running past it.
  EXPECT_TRUE(Label2->frameShape() != QFrame::NoFrame);
  EXPECT_TRUE(Label2->wordWrap());
  // A path is shown as it stands, never read as markup.
  EXPECT_EQ(Label2->textFormat(), Qt::PlainText);
  // Building the page runs no handler.
  EXPECT_TRUE(state.DialogRepeat.empty());
  EXPECT_TRUE(player.calls.empty());
}

// Most names match the captions. Label2 is named "Sound file" rather than its instruction text,
// and each scroll bar takes the name of the label beside it.
TEST_F(SoundPageTest, AccessibleNamesAndKeyboard) {
  const std::vector<std::pair<QWidget*, const char*>> names = {
      {Check1, "Enable background music"},
      {Command4, "Find file"},
      {Command21, "Clear/Disable"},
      {Label2, "Sound file"},
      {Command5, "Test"},
      {Command6, "Stop"},
      {Label3, "Repeat:"},
      {slider22, "Repeat"},
      {Label37, "1 - 100 repeats"},
      {Label20, "Volume"},
      {slider33, "Volume"},
  };
  for (const auto& [control, name] : names) {
    EXPECT_EQ(AccessibleName(control).toStdString(), name) << control->objectName().toStdString();
  }
  // Only the seven controls that act are Tab stops; every label is passed over.
  const std::set<QWidget*> controls = {Check1,   Command4, Command21, Command5,
                                       Command6, slider22, slider33};
  EXPECT_EQ(ReachedByTab(page), controls);
}

TEST_F(SoundPageTest, RepeatScrollBarSetsItsLabelAndTheRepeatCount) {
  // 37 reaches both the label text and the repeat count, as text.
  slider22->setValue(37);
  EXPECT_EQ(Label3->text(), "Repeat: 37");
  EXPECT_EQ(state.DialogRepeat, "37");
  // The label must be at least as wide as its new text, so "Repeat: 37" is not cut off.
  EXPECT_GE(Label3->width(), Label3->fontMetrics().horizontalAdvance("Repeat: 37"));

  // By the keyboard, one step and one page at a time.
  slider22->setFocus();
  // One step to the right adds the single step of 1: 37 becomes 38.
  QTest::keyClick(slider22, Qt::Key_Right);
  EXPECT_EQ(Label3->text(), "Repeat: 38");
  EXPECT_EQ(state.DialogRepeat, "38");
  // A page step adds 5: 38 becomes 43.
  slider22->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(state.DialogRepeat, "43");
  slider22->setValue(100);
  EXPECT_EQ(Label3->text(), "Repeat: 100");
  EXPECT_EQ(state.DialogRepeat, "100");
  // The repeat bar never talks to the player.
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(SoundPageTest, RepeatScrollBarSetToItsOwnValueChangesNothing) {
  // 1 is already the bar's value, so QAbstractSlider emits no change. The label keeps its plain
  // "Repeat:" and the count stays empty.
  slider22->setValue(1);
  EXPECT_EQ(Label3->text(), "Repeat:");
  EXPECT_TRUE(state.DialogRepeat.empty());

  slider22->setValue(4);
  // The count is overwritten behind the page's back. Setting the same value again must leave it
  // alone, which shows the handler runs only on a real change.
  state.DialogRepeat = "kept";
  slider22->setValue(4);
  EXPECT_EQ(state.DialogRepeat, "kept");
}

TEST_F(SoundPageTest, LoudnessScrollBarSetsTheTestPlayersVolume) {
  struct Row {
    int value;
    std::vector<std::string> newCalls;  // what the player is asked, in order
  };
  // The volume asked for is the bar's value minus 3500. For example, 2000 gives -1500 and 600
  // gives -2900. Rows run in order, each starting from the last row's value.
  const Row rows[] = {
      {600, {}},  // its value already: no change
      {3500, {"Volume 0"}},
      {3500, {}},
      {2000, {"Volume -1500"}},
      {600, {"Volume -2900"}},
      {9000, {"Volume 0"}},  // beyond the range: at its top
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    // Cleared before each row, so only the calls that row caused are compared.
    player.calls.clear();
    slider33->setValue(row.value);
    EXPECT_EQ(player.calls, row.newCalls);
  }
  player.calls.clear();
  slider33->setFocus();
  // From 3500, left in the previous row, one step left gives 3450, which is 3450 - 3500 = -50.
  QTest::keyClick(slider33, Qt::Key_Left);
  EXPECT_EQ(player.calls, std::vector<std::string>{"Volume -50"});
  // The volume bar leaves the repeat count untouched.
  EXPECT_TRUE(state.DialogRepeat.empty());
}

class PrivacyPageTest : public testing::Test {
 protected:
  // The comma expression makes the application before the page. The page is built from the
  // scripted dialogs with no parent.
  PrivacyPageTest() : page((test::App(), dialogs), nullptr) {}

  test::ScriptedDialogs dialogs;
  PrivacyPage page;
  QCheckBox* Check6 = Find<QCheckBox>(page, "Check6");
  QLabel* Label39 = Find<QLabel>(page, "Label39");
  // The three explanation labels are named Label41_0 to Label41_2 and kept in that order.
  std::array<QLabel*, 3> Label41 = {Find<QLabel>(page, "Label41_0"),
                                    Find<QLabel>(page, "Label41_1"),
                                    Find<QLabel>(page, "Label41_2")};
  QLabel* Label29 = Find<QLabel>(page, "Label29");
  QLineEdit* Text4 = Find<QLineEdit>(page, "Text4");
  QLabel* Label30 = Find<QLabel>(page, "Label30");
  QLineEdit* Text5 = Find<QLineEdit>(page, "Text5");
  QLabel* Label33 = Find<QLabel>(page, "Label33");
  QPushButton* Command24 = Find<QPushButton>(page, "Command24");
  // Frame15 is the old-password panel. It is a group box that Label31, Text6 and Label32 sit
  // inside.
  QGroupBox* Frame15 = Find<QGroupBox>(page, "Frame15");
  QLabel* Label31 = Find<QLabel>(page, "Label31");
  QLineEdit* Text6 = Find<QLineEdit>(page, "Text6");
  QLabel* Label32 = Find<QLabel>(page, "Label32");
};

TEST_F(PrivacyPageTest, ControlsSayWhatTheyAreForAndNoneCoversAnother) {
  EXPECT_EQ(page.title(), "Privacy protection");
  ExpectCaptions({
      {Check6, "Enable"},
      {Label39, "Choose this option to restrict access to your computer after screen saver start."},
      {Label41[0],
       "When screen saver activates, password will be needed to unlock this computer. "},
      {Label41[1],
       "Where the desktop has a screen lock (XScreenSaver, MATE, Xfce, GNOME, KDE), it locks the "
       "screen: unlock it with the password you use at login."},
      {Label41[2],
       "Where none runs, Pagewheel asks for the password below. If you forget it, log in on a "
       "text console (Ctrl+Alt+F3) and end Pagewheel there."},
      {Label29, "Enter password"},
      {Label30, "Retype"},
      {Label33, "And press Enter..."},
      {Command24, "Change/remove password"},
      {Frame15, "Change password"},
      {Label31, "Type old password and press ENTER"},
      {Label32, "Press Esc to cancel"},
  });
  // These three are the panel's children, so hiding or showing the panel hides or shows them with
  // it.
  for (QWidget* inside : Controls{Label31, Text6, Label32}) {
    EXPECT_EQ(inside->parentWidget(), Frame15) << inside->objectName().toStdString();
  }
  for (QLabel* label : Label41) {
    EXPECT_TRUE(label->wordWrap()) << label->objectName().toStdString();
  }
  // Command24 alone may wrap its caption onto more than one line.
  ExpectTextsFit(page, {Command24});
  // The old-password panel lies over the password boxes by design (see below).
  test::Stacked stacked;
  // Each pair lets Frame15 lie over one of the six controls beneath it without counting as an
  // overlap.
  for (const char* covered : {"Label29", "Text4", "Label30", "Text5", "Label33", "Command24"}) {
    stacked.insert({QStringLiteral("Frame15"), QString::fromLatin1(covered)});
  }
  ExpectNothingOverlapsOrIsCutOff(page, stacked, {QStringLiteral("Command24")});
}

TEST_F(PrivacyPageTest, InitialStates) {
  // The panel starts hidden, and with it its box Text6.
  EXPECT_TRUE(Frame15->isHidden());
  EXPECT_FALSE(Check6->isChecked());
  for (QWidget* control : Controls{Check6, Text4, Text5}) {
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
  // All three boxes mask what is typed and start empty.
  for (QLineEdit* box : {Text4, Text5, Text6}) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(box->text().isEmpty());
  }
}

// Once shown, the old-password panel hides the password boxes and the button under it:
// the page looks the same with and without them.
TEST_F(PrivacyPageTest, OldPasswordPanelCoversThePasswordBoxes) {
  // Renders the page and its visible children onto an opaque white image, so two renders can be
  // compared pixel for pixel.
  const auto picture = [this] {
    QImage image(page.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    page.render(&image);
    return image;
  };
  // The boxes are filled so that any part of them showing through the panel would make the two
  // pictures differ.
  Text4->setText(QStringLiteral("secret"));
  Text5->setText(QStringLiteral("secret"));
  Frame15->show();
  const QImage withBoxes = picture();
  // Each control's rectangle must lie wholly inside the panel's, as compared by their geometry.
  // Each one is then hidden.
  for (QWidget* covered : Controls{Label29, Text4, Label30, Text5, Label33, Command24}) {
    EXPECT_TRUE(Frame15->geometry().contains(covered->geometry()))
        << covered->objectName().toStdString();
    covered->hide();
  }
  // The same picture with the six controls gone means the panel hides every pixel of them.
  EXPECT_EQ(picture(), withBoxes);
}

// Each text box takes its label's name. The panel and its labels are named by their captions.
TEST_F(PrivacyPageTest, AccessibleNamesAndKeyboard) {
  const std::vector<std::pair<QWidget*, const char*>> names = {
      {Check6, "Enable"},
      {Label29, "Enter password"},
      {Text4, "Enter password"},
      {Label30, "Retype"},
      {Text5, "Retype"},
      {Label33, "And press Enter..."},
      {Command24, "Change/remove password"},
      {Frame15, "Change password"},
      {Label31, "Type old password and press ENTER"},
      {Text6, "Type old password and press ENTER"},
      {Label32, "Press Esc to cancel"},
  };
  for (const auto& [control, name] : names) {
    EXPECT_EQ(AccessibleName(control).toStdString(), name) << control->objectName().toStdString();
  }
  // Each explanation label's name is its whole text.
  for (QLabel* label : Label41) {
    EXPECT_EQ(AccessibleName(label).toStdString(), label->text().toStdString());
  }

  // With the panel hidden, Text6 is not visible and is not reached.
  const std::set<QWidget*> open = {Check6, Text4, Text5, Command24};
  EXPECT_EQ(ReachedByTab(page), open);
  // Shown, the panel adds Text6 to the Tab stops. The controls under it stay visible, so Tab still
  // reaches them.
  Frame15->show();
  std::set<QWidget*> withPanel = open;
  withPanel.insert(Text6);
  EXPECT_EQ(ReachedByTab(page), withPanel);
}

}  // namespace
}  // namespace pgw
