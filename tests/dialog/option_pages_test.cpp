// The Display options, Clock and Transition effects pages of the settings window: what
// their controls say, that none covers another, how they start, and the window-size and
// withhold handlers.
#include "saver/dialog/clock_page.h"
#include "saver/dialog/display_page.h"
#include "saver/dialog/effects_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "saver/utilities/twips_layout.h"
#include "tests/support/control_texts.h"
#include "tests/support/find_control.h"
#include "tests/support/layout_checks.h"
#include "tests/support/qt_app.h"
#include "tests/support/scripted_dialogs.h"

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace pgw {
namespace {

using test::AccessibleName;
using test::Caption;
using test::ExpectNothingOverlapsOrIsCutOff;
using test::Find;

// A control's name, the name of the frame or page it lies in, and what it says. `name` is
// the accessible name that a control without a caption of its own carries.
struct Named {
  const char* objectName;
  const char* parent;
  const char* caption;
  const char* name = "";
};

void ExpectNamesAndCaptions(const QWidget& page, const std::vector<Named>& controls) {
  for (const Named& named : controls) {
    SCOPED_TRACE(named.objectName);
    QWidget* control = Find<QWidget>(page, named.objectName);
    ASSERT_NE(control->parentWidget(), nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), named.parent);
    EXPECT_EQ(Caption(control), QString::fromUtf8(named.caption));
    if (*named.caption != '\0') {
      EXPECT_EQ(AccessibleName(control), QString::fromUtf8(named.caption));
    } else {
      EXPECT_EQ(control->accessibleName(), QString::fromUtf8(named.name));
    }
  }
}

// The label ends left of `neighbour` and is tall enough for its text at its width.
void ExpectRoomForText(const QLabel& label, const QWidget& neighbour) {
  EXPECT_LT(label.geometry().right(), neighbour.x());
  EXPECT_GE(label.height(), label.heightForWidth(label.width()));
}

// The items of a list, in order.
QStringList Items(const QComboBox& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  return items;
}

// Draws the page as it shows in the settings window.
QImage Render(QWidget& page) {
  page.setGeometry(PixelRect({2040, 1080, 7575, 6015}));
  QImage image(page.size(), QImage::Format_RGB32);
  page.render(&image);
  return image;
}

// The colour of the page's picture at a point of one of its controls.
QColor PixelAt(const QImage& image, const QWidget& page, const QWidget& control, QPoint at) {
  return image.pixelColor(control.mapTo(&page, at));
}

class DisplayOptions : public testing::Test {
 protected:
  // What the page gives the settings file.
  SettingsForm Read() const {
    SettingsForm form;
    page.Read(form);
    return form;
  }

  QApplication& app = test::App();
  test::ScriptedDialogs dialogs;
  CommonDialog cdlg1{dialogs, nullptr};
  DisplayPage page{cdlg1, nullptr};
  QRadioButton* Option1 = Find<QRadioButton>(page, "Option1");
  QRadioButton* Option2 = Find<QRadioButton>(page, "Option2");
  QRadioButton* Option3 = Find<QRadioButton>(page, "Option3");
  QRadioButton* Option4 = Find<QRadioButton>(page, "Option4");
  QRadioButton* Option5 = Find<QRadioButton>(page, "Option5");
  QRadioButton* Option6 = Find<QRadioButton>(page, "Option6");
  QCheckBox* Check2 = Find<QCheckBox>(page, "Check2");
  QCheckBox* Check3 = Find<QCheckBox>(page, "Check3");
  QLabel* Label1 = Find<QLabel>(page, "Label1");
  QScrollBar* slider11 = Find<QScrollBar>(page, "slider11");
  QLabel* Label25 = Find<QLabel>(page, "Label25");
  QComboBox* Combo1 = Find<QComboBox>(page, "Combo1");
  QComboBox* Combo2 = Find<QComboBox>(page, "Combo2");
  QPushButton* Command7 = Find<QPushButton>(page, "Command7");
  QLabel* Image1 = Find<QLabel>(page, "Image1");
  QFrame* Frame6 = Find<QFrame>(page, "Frame6");
};

TEST_F(DisplayOptions, ControlsSayWhatTheyAreFor) {
  EXPECT_EQ(page.objectName(), "Frame2");
  EXPECT_EQ(page.title(), "Display options");
  const std::vector<Named> controls = {
      {"Frame3", "Frame2", " File/address selecting "},
      {"Option1", "Frame3", "As listed"},
      {"Option2", "Frame3", "Random"},
      {"Frame7", "Frame2", " Screen saver termination "},
      {"Option5", "Frame7", "On mouse move"},
      {"Option6", "Frame7", "Go to the left side of the screen and click on exit bar"},
      {"Check2", "Frame2", "Hide mouse pointer"},
      {"Check3", "Frame2", "Hide scroll bars"},
      {"slider11", "Frame2", "", "Page withhold time"},
      {"Frame5", "Frame2", " Window size "},
      {"Option3", "Frame5", "Full screen(recomended)"},
      {"Option4", "Frame5", "", "Window size"},
      {"Combo1", "Frame5", "", "Window size"},
      {"Frame10", "Frame2", " Monitors "},
      {"Combo2", "Frame10", "", "Monitors"},
      {"Command7", "Frame2", "Back color"},
      {"Image1", "Frame2", ""},
      {"Frame6", "Frame2", "", "Background colour"},
  };
  ExpectNamesAndCaptions(page, controls);
  EXPECT_EQ(Command7->toolTip(), "Select background color");
  // The withhold caption keeps to the room left of the scroll bar, wrapping if it must.
  EXPECT_EQ(Label1->text(), "Adjust pages withhold time (sec): ");
  EXPECT_EQ(AccessibleName(Label1), Label1->text());
  ExpectRoomForText(*Label1, *slider11);
  EXPECT_EQ(Label1->buddy(), slider11);

  // The range reads "0 - 60" although the scroll bar starts at 1; it stands centred
  // under the scroll bar.
  EXPECT_EQ(Label25->text(), "0 - 60 seconds");
  EXPECT_GT(Label25->y(), slider11->geometry().bottom());
  EXPECT_EQ(Label25->geometry().center().x(), slider11->geometry().center().x());
  EXPECT_GE(Label25->width(), Label25->sizeHint().width());
  EXPECT_TRUE(Label25->alignment() & Qt::AlignHCenter);

  // The swatch lies over its picture, which is drawn round it.
  EXPECT_TRUE(Image1->geometry().contains(Frame6->geometry()));
  EXPECT_FALSE(Image1->pixmap().isNull());
  EXPECT_GT(Frame6->parentWidget()->children().indexOf(Frame6),
            Frame6->parentWidget()->children().indexOf(Image1));
}

TEST_F(DisplayOptions, NothingOverlapsOrIsCutOff) {
  // The swatch lies on its picture; the first check box's box reaches under the second.
  const test::Stacked stacked = {{"Image1", "Frame6"}, {"Check2", "Check3"}};
  ExpectNothingOverlapsOrIsCutOff(page, stacked);
  // The same with the caption that the settings window loads.
  slider11->setValue(60);
  ExpectNothingOverlapsOrIsCutOff(page, stacked);
}

TEST_F(DisplayOptions, StartsWithTheFirstChoicesAndTheShortestWithholdTime) {
  for (QRadioButton* chosen : {Option1, Option5, Option3}) {
    EXPECT_TRUE(chosen->isChecked()) << chosen->objectName().toStdString();
  }
  for (QRadioButton* other : {Option2, Option6, Option4}) {
    EXPECT_FALSE(other->isChecked()) << other->objectName().toStdString();
  }
  EXPECT_FALSE(Check2->isChecked());
  EXPECT_FALSE(Check3->isChecked());

  EXPECT_EQ(slider11->orientation(), Qt::Horizontal);
  EXPECT_EQ(slider11->minimum(), 1);
  EXPECT_EQ(slider11->maximum(), 60);
  EXPECT_EQ(slider11->singleStep(), 1);
  EXPECT_EQ(slider11->pageStep(), 5);
  EXPECT_EQ(slider11->value(), 1);
  // Laying the page out is not a change of the withhold time.
  EXPECT_EQ(Read().withholdSeconds, "");
  EXPECT_EQ(Label1->text(), "Adjust pages withhold time (sec): ");

  EXPECT_TRUE(Combo1->isEditable());
  EXPECT_EQ(Items(*Combo1), QStringList({"640x480", "800x600", "1024x768", "1280x1024"}));
  EXPECT_EQ(Combo1->currentText(), "");

  EXPECT_FALSE(Combo2->isEditable());
  EXPECT_EQ(Items(*Combo2), QStringList({"A different entry on each", "The same entry on each",
                                         "Only the primary monitor"}));
  EXPECT_EQ(Combo2->currentIndex(), 0);
  EXPECT_EQ(Read().monitors, MonitorMode::Each);

  EXPECT_TRUE(Frame6->autoFillBackground());
  EXPECT_EQ(Frame6->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(DisplayOptions, EachPairOfOptionsChoosesOnItsOwn) {
  QTest::mouseClick(Option2, Qt::LeftButton);
  QTest::mouseClick(Option6, Qt::LeftButton);
  EXPECT_FALSE(Option1->isChecked());
  EXPECT_TRUE(Option2->isChecked());
  EXPECT_FALSE(Option5->isChecked());
  EXPECT_TRUE(Option6->isChecked());
  EXPECT_TRUE(Option3->isChecked());

  QTest::mouseClick(Option1, Qt::LeftButton);
  EXPECT_TRUE(Option1->isChecked());
  EXPECT_FALSE(Option2->isChecked());
  EXPECT_TRUE(Option6->isChecked());
}

TEST_F(DisplayOptions, WithholdTimeGoesToTheLabelAndTheSettingsAsItMoves) {
  struct Move {
    int key;
    int value;
  };
  // Keys on the focused scroll bar: a small step, a large step, the ends.
  const Move moves[] = {{Qt::Key_Right, 2},
                        {Qt::Key_PageUp, 7},
                        {Qt::Key_End, 60},
                        {Qt::Key_Left, 59},
                        {Qt::Key_Home, 1}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.value);
    QTest::keyClick(slider11, static_cast<Qt::Key>(move.key));
    EXPECT_EQ(slider11->value(), move.value);
    EXPECT_EQ(Label1->text(), QStringLiteral("Page withhold time(sec): %1").arg(move.value));
    ExpectRoomForText(*Label1, *slider11);
    EXPECT_EQ(Read().withholdSeconds, std::to_string(move.value));
  }
}

TEST_F(DisplayOptions, SecondWindowSizeOptionFillsAnEmptySizeBoxOnly) {
  QTest::mouseClick(Option4, Qt::LeftButton);
  EXPECT_TRUE(Option4->isChecked());
  EXPECT_EQ(Combo1->currentText(), "800x600");

  // Emptied by the full screen option or by typing, the box is filled again by the next
  // click.
  QTest::mouseClick(Option3, Qt::LeftButton);
  QTest::mouseClick(Option4, Qt::LeftButton);
  EXPECT_EQ(Combo1->currentText(), "800x600");
  Combo1->lineEdit()->clear();
  QTest::mouseClick(Option4, Qt::LeftButton);
  EXPECT_EQ(Combo1->currentText(), "800x600");

  // A size of the user's own is kept.
  Combo1->lineEdit()->clear();
  QTest::keyClicks(Combo1->lineEdit(), "1000x700");
  QTest::mouseClick(Option4, Qt::LeftButton);
  EXPECT_EQ(Combo1->currentText(), "1000x700");
}

TEST_F(DisplayOptions, FullScreenEmptiesTheSizeBox) {
  QTest::mouseClick(Option4, Qt::LeftButton);
  ASSERT_EQ(Combo1->currentText(), "800x600");
  QTest::mouseClick(Option3, Qt::LeftButton);
  EXPECT_TRUE(Option3->isChecked());
  EXPECT_EQ(Combo1->currentText(), "");

  // Typing selects nothing; a click on the chosen full screen option still empties it.
  QTest::keyClicks(Combo1->lineEdit(), "1000x700");
  EXPECT_TRUE(Option3->isChecked());
  QTest::mouseClick(Option3, Qt::LeftButton);
  EXPECT_EQ(Combo1->currentText(), "");
  EXPECT_TRUE(Option3->isChecked());
}

TEST_F(DisplayOptions, ChoosingASizeFromTheListSelectsTheSecondOption) {
  Combo1->setFocus();
  QTest::keyClick(Combo1, Qt::Key_Down);
  EXPECT_EQ(Combo1->currentText(), "640x480");
  EXPECT_TRUE(Option4->isChecked());
  EXPECT_FALSE(Option3->isChecked());

  QTest::mouseClick(Option3, Qt::LeftButton);
  ASSERT_TRUE(Option3->isChecked());
  // The same with the pointer, in the list that drops down.
  Combo1->showPopup();
  auto* view = Combo1->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QModelIndex item = view->model()->index(3, 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  EXPECT_EQ(Combo1->currentText(), "1280x1024");
  EXPECT_TRUE(Option4->isChecked());
}

// The monitors' list shows the loaded choice and gives the one it shows, whichever was
// shown before; the user's pick with the keyboard is given the same way.
TEST_F(DisplayOptions, MonitorsListCarriesEachChoice) {
  const struct {
    MonitorMode mode;
    const char* item;
  } rows[] = {
      {MonitorMode::Same, "The same entry on each"},
      {MonitorMode::One, "Only the primary monitor"},
      {MonitorMode::Each, "A different entry on each"},
      {MonitorMode::One, "Only the primary monitor"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    SaverSettings settings;
    settings.Monitors = row.mode;
    page.Load(settings);
    EXPECT_EQ(Combo2->currentText(), row.item);
    EXPECT_EQ(Read().monitors, row.mode);
  }
  Combo2->setFocus();
  QTest::keyClick(Combo2, Qt::Key_Up);
  EXPECT_EQ(Read().monitors, MonitorMode::Same);
  QTest::keyClick(Combo2, Qt::Key_Up);
  EXPECT_EQ(Read().monitors, MonitorMode::Each);
}

// Tab goes from the window size to the monitors' list and on to the background colour;
// Shift+Tab comes back.
TEST_F(DisplayOptions, MonitorsListLiesBetweenWindowSizeAndBackColorForTab) {
  page.show();
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  Combo1->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), Combo1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Combo2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Command7);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Combo2);
}

TEST_F(DisplayOptions, PictureShowsTheSwatchInItsFrame) {
  const QImage image = Render(page);
  const QRect swatch = Frame6->rect();
  for (QPoint at : {swatch.topLeft(), swatch.center(), swatch.bottomRight()}) {
    EXPECT_EQ(PixelAt(image, page, *Frame6, at), QColor(Qt::white));
  }
  // The picture's sunken well is drawn round the swatch, its shadow above and left.
  const QPoint wellCorner = Frame6->geometry().topLeft() - Image1->pos() - QPoint(1, 1);
  EXPECT_LT(PixelAt(image, page, *Image1, wellCorner).lightness(), 160);
}

class ClockOptions : public testing::Test {
 protected:
  QApplication& app = test::App();
  test::ScriptedDialogs dialogs;
  CommonDialog cdlg1{dialogs, nullptr};
  ClockPage page{cdlg1, nullptr};
  QCheckBox* Check5 = Find<QCheckBox>(page, "Check5");
  QLabel* Label13 = Find<QLabel>(page, "Label13");
  QComboBox* Combo2 = Find<QComboBox>(page, "Combo2");
  QLabel* Label38 = Find<QLabel>(page, "Label38");
  QComboBox* Combo3 = Find<QComboBox>(page, "Combo3");
  QRadioButton* Option23 = Find<QRadioButton>(page, "Option23");
  QRadioButton* Option24 = Find<QRadioButton>(page, "Option24");
  QRadioButton* Option25 = Find<QRadioButton>(page, "Option25");
  QRadioButton* Option26 = Find<QRadioButton>(page, "Option26");
  QLabel* Label27 = Find<QLabel>(page, "Label27");
};

TEST_F(ClockOptions, ControlsSayWhatTheyAreFor) {
  EXPECT_EQ(page.objectName(), "Frame12");
  EXPECT_EQ(page.title(), "Clock");
  const std::vector<Named> controls = {
      {"Check5", "Frame12", "Enable"},
      {"Frame17", "Frame12", " Options "},
      {"Label13", "Frame17", "Position"},
      {"Combo2", "Frame17", "", "Position"},
      {"Label38", "Frame17", "Size"},
      {"Combo3", "Frame17", "", "Size"},
      {"Frame18", "Frame17", "Type"},
      {"Option23", "Frame18", "hh:mm AM/PM (11:20 PM)"},
      {"Option24", "Frame18", "hh:mm (23:20)"},
      {"Option25", "Frame18", "hh:mm:ss AM/PM (11:20:32 PM)"},
      {"Option26", "Frame18", "hh:mm (23:20:32)"},
      {"Frame16", "Frame17", "Color"},
      {"Command22", "Frame16", "Back color"},
      {"Command23", "Frame16", "Fore color"},
      {"Label27", "Frame16", "12:35:52"},
  };
  ExpectNamesAndCaptions(page, controls);
  EXPECT_EQ(Label13->buddy(), Combo2);
  EXPECT_EQ(Label38->buddy(), Combo3);
}

TEST_F(ClockOptions, NothingOverlapsOrIsCutOff) {
  ExpectNothingOverlapsOrIsCutOff(page);
}

TEST_F(ClockOptions, StartsDisabledWithNothingChosen) {
  EXPECT_FALSE(Check5->isChecked());
  struct List {
    QComboBox* list;
    QStringList items;
  };
  const List lists[] = {
      {Combo2, {"Top left", "Top right", "Bottom left", "Bottom right", "Center of the screen"}},
      {Combo3, {"1", "2", "3", "4", "5"}},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.list->objectName().toStdString());
    EXPECT_FALSE(list.list->isEditable());
    EXPECT_EQ(Items(*list.list), list.items);
    EXPECT_EQ(list.list->currentIndex(), -1);
  }
  for (QRadioButton* format : {Option23, Option24, Option25, Option26}) {
    EXPECT_FALSE(format->isChecked()) << format->objectName().toStdString();
  }
}

TEST_F(ClockOptions, FormatsAreExclusive) {
  QTest::mouseClick(Option25, Qt::LeftButton);
  QTest::mouseClick(Option24, Qt::LeftButton);
  EXPECT_FALSE(Option23->isChecked());
  EXPECT_TRUE(Option24->isChecked());
  EXPECT_FALSE(Option25->isChecked());
  EXPECT_FALSE(Option26->isChecked());
}

TEST_F(ClockOptions, SampleShowsTheClockColoursInABoldFont) {
  EXPECT_TRUE(Label27->autoFillBackground());
  EXPECT_EQ(Label27->palette().color(QPalette::Window), QColor(22, 108, 150));
  EXPECT_EQ(Label27->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(Label27->font().pointSizeF(), 12.0);
  EXPECT_TRUE(Label27->font().bold());
  EXPECT_EQ(Label27->font().family(), QApplication::font().family());
  EXPECT_NE(Label27->frameShape(), QFrame::NoFrame);

  const QImage image = Render(page);
  EXPECT_EQ(PixelAt(image, page, *Label27, {2, 2}), QColor(22, 108, 150));
}

// The button of effect `code` on the page.
QRadioButton* EffectButton(const QWidget& page, int code) {
  return Find<QRadioButton>(page, std::string("Option").append(std::to_string(code)).c_str());
}

class EffectOptions : public testing::Test {
 protected:
  QRadioButton* Option(int code) const { return EffectButton(page, code); }
  // The effect the page gives the settings file.
  std::optional<std::int16_t> Selected() const {
    SettingsForm form;
    page.Read(form);
    return form.effectCode;
  }

  QApplication& app = test::App();
  EffectsPage page{nullptr};
  QRadioButton* Option7 = Option(7);
  QRadioButton* Option8 = Option(8);
  QRadioButton* Option19 = Option(19);
  QRadioButton* Option22 = Option(22);
};

TEST_F(EffectOptions, ButtonsSayWhatTheyAreFor) {
  EXPECT_EQ(page.objectName(), "Frame8");
  EXPECT_EQ(page.title(), "Transition effects");
  const std::vector<Named> controls = {
      {"Frame20", "Frame8", "Choose effect"},
      {"Option22", "Frame20", "No effects"},
      {"Option7", "Frame20", "All (random)"},
      {"Option8", "Frame20", "Mosaic"},
      {"Option16", "Frame20", "Vertical split"},
      {"Option17", "Frame20", "Horizontal split"},
      {"Option18", "Frame20", "Quadrants"},
      {"Option13", "Frame20", "Box"},
      {"Option14", "Frame20", "Circle"},
      {"Option15", "Frame20", "Two circles"},
      {"Option19", "Frame20", "Erase left"},
      {"Option20", "Frame20", "Erase right"},
      {"Option21", "Frame20", "Erase from center"},
      {"Option9", "Frame20", "Erase top-down"},
      {"Option10", "Frame20", "Erase bottom-top"},
      {"Option11", "Frame20", "Erase left-right"},
      {"Option12", "Frame20", "Erase right-left"},
  };
  ExpectNamesAndCaptions(page, controls);

  // The line parts the two bold choices from the others: it runs under both of them,
  // above the effects.
  auto* line2 = Find<QFrame>(*Find<QGroupBox>(page, "Frame20"), "Line2");
  EXPECT_EQ(line2->frameShape(), QFrame::HLine);
  EXPECT_LE(line2->x(), Option22->x());
  EXPECT_GE(line2->geometry().right(), Option7->geometry().right());
  for (QRadioButton* above : {Option22, Option7}) {
    EXPECT_GT(line2->y(), above->geometry().bottom()) << above->objectName().toStdString();
  }
  for (QRadioButton* below : {Option8, Option19}) {
    EXPECT_LT(line2->geometry().bottom(), below->y()) << below->objectName().toStdString();
  }

  for (QRadioButton* bold : {Option22, Option7}) {
    EXPECT_TRUE(bold->font().bold()) << bold->objectName().toStdString();
    EXPECT_EQ(bold->font().pointSizeF(), 8.25);
  }
  EXPECT_FALSE(Option8->font().bold());
  EXPECT_EQ(Option7->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  EXPECT_EQ(Option22->palette().color(QPalette::WindowText),
            Option8->palette().color(QPalette::WindowText));
}

TEST_F(EffectOptions, NothingOverlapsOrIsCutOff) {
  ExpectNothingOverlapsOrIsCutOff(page);
}

// The load selects the button of the settings' effect; a code without a button selects
// none and leaves the one selected before.
TEST_F(EffectOptions, LoadSelectsTheButtonOfTheEffect) {
  const struct {
    std::int16_t code;
    std::optional<std::int16_t> selected;
  } rows[] = {
      {6, std::nullopt}, {7, 7}, {15, 15}, {22, 22}, {23, 22}, {-1, 22}, {0, 22}, {8, 8}, {100, 8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    SaverSettings settings;
    settings.EffectCode = row.code;
    page.Load(settings);
    EXPECT_EQ(Selected(), row.selected);
    if (row.selected) {
      EXPECT_TRUE(Option(*row.selected)->isChecked());
    }
  }
}

TEST_F(EffectOptions, TheClickedButtonIsTheEffect) {
  EXPECT_EQ(Selected(), std::nullopt);
  for (int code = 7; code <= 22; ++code) {
    EXPECT_FALSE(Option(code)->isChecked()) << code;
  }
  for (int code : {22, 7, 12, 9, 15}) {
    QTest::mouseClick(Option(code), Qt::LeftButton);
    EXPECT_EQ(Selected(), std::optional<std::int16_t>(code));
    int checked = 0;
    for (int other = 7; other <= 22; ++other) checked += Option(other)->isChecked();
    EXPECT_EQ(checked, 1) << code;
  }
}

TEST_F(EffectOptions, PictureShowsTheRandomChoiceInBlue) {
  const QImage image = Render(page);
  // Some of the caption's pixels are dark blue or close to it (the text is smoothed).
  const QRect caption = Option7->rect().adjusted(Option7->height(), 0, 0, 0);
  bool blue = false;
  for (int y = caption.top(); y <= caption.bottom() && !blue; ++y) {
    for (int x = caption.left(); x <= caption.right() && !blue; ++x) {
      const QColor colour = PixelAt(image, page, *Option7, {x, y});
      blue = colour.blue() > 150 && colour.red() < 80 && colour.green() < 80;
    }
  }
  EXPECT_TRUE(blue);
}

// Every control that takes input is reachable with the keyboard.
TEST(OptionPages, InputControlsTakeTheKeyboardFocus) {
  test::App();
  test::ScriptedDialogs dialogs;
  CommonDialog cdlg1(dialogs, nullptr);
  DisplayPage display(cdlg1, nullptr);
  ClockPage clock(cdlg1, nullptr);
  EffectsPage effects(nullptr);
  std::vector<QWidget*> controls;
  for (const char* name :
       {"Option1", "Option2", "Option5", "Option6", "Check2", "Check3", "slider11", "Option3",
        "Option4", "Combo1", "Combo2", "Command7", "Frame6"}) {
    controls.push_back(Find<QWidget>(display, name));
  }
  for (const char* name : {"Check5", "Combo2", "Combo3", "Option23", "Option24", "Option25",
                           "Option26", "Command22", "Command23"}) {
    controls.push_back(Find<QWidget>(clock, name));
  }
  for (int code = 7; code <= 22; ++code) controls.push_back(EffectButton(effects, code));
  for (QWidget* control : controls) {
    EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
  }
}

}  // namespace
}  // namespace pgw
