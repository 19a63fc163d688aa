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

#include "saver/dialog/layout.h"
#include "tests/support/control_texts.h"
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

// A control's name, the name of the frame or page it lies in, and what it says. `name` is
// the accessible name that a control without a caption of its own carries.
struct Named {
  QWidget* control;
  const char* objectName;
  const char* parent;
  const char* caption;
  const char* name = "";
};

void ExpectNamesAndCaptions(const std::vector<Named>& controls) {
  for (const Named& named : controls) {
    SCOPED_TRACE(named.objectName);
    ASSERT_NE(named.control, nullptr);
    EXPECT_EQ(named.control->objectName(), named.objectName);
    ASSERT_NE(named.control->parentWidget(), nullptr);
    EXPECT_EQ(named.control->parentWidget()->objectName(), named.parent);
    EXPECT_EQ(Caption(named.control), QString::fromUtf8(named.caption));
    if (*named.caption != '\0') {
      EXPECT_EQ(AccessibleName(named.control), QString::fromUtf8(named.caption));
    } else {
      EXPECT_EQ(named.control->accessibleName(), QString::fromUtf8(named.name));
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

SaverSettings WithholdSeconds(std::string seconds) {
  SaverSettings settings;
  settings.WithholdSeconds = std::move(seconds);
  return settings;
}

class DisplayOptions : public testing::Test {
 protected:
  QApplication& app = test::App();
  // A withhold time that the scroll bar cannot show, as the load may leave it.
  SaverSettings settings = WithholdSeconds("90");
  test::ScriptedDialogs dialogs;
  CommonDialog cdlg1{dialogs, nullptr};
  DisplayPage page{settings, cdlg1, nullptr};
};

TEST_F(DisplayOptions, ControlsSayWhatTheyAreFor) {
  EXPECT_EQ(page.objectName(), "Frame2");
  EXPECT_EQ(page.title(), "Display options");
  DisplayPage& p = page;
  ExpectNamesAndCaptions({
      {p.Frame3, "Frame3", "Frame2", " File/address selecting "},
      {p.Option1, "Option1", "Frame3", "As listed"},
      {p.Option2, "Option2", "Frame3", "Random"},
      {p.Frame7, "Frame7", "Frame2", " Screen saver termination "},
      {p.Option5, "Option5", "Frame7", "On mouse move"},
      {p.Option6, "Option6", "Frame7", "Go to the left side of the screen and click on exit bar"},
      {p.Check2, "Check2", "Frame2", "Hide mouse pointer"},
      {p.Check3, "Check3", "Frame2", "Hide scroll bars"},
      {p.slider11, "slider11", "Frame2", "", "Page withhold time"},
      {p.Frame5, "Frame5", "Frame2", " Window size "},
      {p.Option3, "Option3", "Frame5", "Full screen(recomended)"},
      {p.Option4, "Option4", "Frame5", "", "Window size"},
      {p.Combo1, "Combo1", "Frame5", "", "Window size"},
      {p.Command7, "Command7", "Frame2", "Back color"},
      {p.Image1, "Image1", "Frame2", ""},
      {p.Frame6, "Frame6", "Frame2", "", "Background colour"},
  });
  EXPECT_EQ(page.Command7->toolTip(), "Select background color");
  // The withhold caption keeps to the room left of the scroll bar, wrapping if it must.
  EXPECT_EQ(page.Label1->text(), "Adjust pages withhold time (sec): ");
  EXPECT_EQ(AccessibleName(page.Label1), page.Label1->text());
  ExpectRoomForText(*page.Label1, *page.slider11);
  EXPECT_EQ(page.Label1->buddy(), page.slider11);

  // The range reads "0 - 60" although the scroll bar starts at 1; it stands centred
  // under the scroll bar.
  EXPECT_EQ(page.Label25->text(), "0 - 60 seconds");
  EXPECT_GT(page.Label25->y(), page.slider11->geometry().bottom());
  EXPECT_EQ(page.Label25->geometry().center().x(), page.slider11->geometry().center().x());
  EXPECT_GE(page.Label25->width(), page.Label25->sizeHint().width());
  EXPECT_TRUE(page.Label25->alignment() & Qt::AlignHCenter);

  // The swatch lies over its picture, which is drawn round it.
  EXPECT_TRUE(page.Image1->geometry().contains(page.Frame6->geometry()));
  EXPECT_FALSE(page.Image1->pixmap().isNull());
  EXPECT_GT(page.Frame6->parentWidget()->children().indexOf(page.Frame6),
            page.Frame6->parentWidget()->children().indexOf(page.Image1));
}

TEST_F(DisplayOptions, NothingOverlapsOrIsCutOff) {
  // The swatch lies on its picture; the first check box's box reaches under the second.
  const test::Stacked stacked = {{"Image1", "Frame6"}, {"Check2", "Check3"}};
  ExpectNothingOverlapsOrIsCutOff(page, stacked);
  // The same with the caption that the settings window loads.
  page.slider11->setValue(60);
  ExpectNothingOverlapsOrIsCutOff(page, stacked);
}

TEST_F(DisplayOptions, StartsWithTheFirstChoicesAndTheShortestWithholdTime) {
  for (QRadioButton* chosen : {page.Option1, page.Option5, page.Option3}) {
    EXPECT_TRUE(chosen->isChecked()) << chosen->objectName().toStdString();
  }
  for (QRadioButton* other : {page.Option2, page.Option6, page.Option4}) {
    EXPECT_FALSE(other->isChecked()) << other->objectName().toStdString();
  }
  EXPECT_FALSE(page.Check2->isChecked());
  EXPECT_FALSE(page.Check3->isChecked());

  EXPECT_EQ(page.slider11->orientation(), Qt::Horizontal);
  EXPECT_EQ(page.slider11->minimum(), 1);
  EXPECT_EQ(page.slider11->maximum(), 60);
  EXPECT_EQ(page.slider11->singleStep(), 1);
  EXPECT_EQ(page.slider11->pageStep(), 5);
  EXPECT_EQ(page.slider11->value(), 1);
  // Laying the page out is not a change of the withhold time.
  EXPECT_EQ(settings.WithholdSeconds, "90");
  EXPECT_EQ(page.Label1->text(), "Adjust pages withhold time (sec): ");

  EXPECT_TRUE(page.Combo1->isEditable());
  EXPECT_EQ(Items(*page.Combo1), QStringList({"640x480", "800x600", "1024x768", "1280x1024"}));
  EXPECT_EQ(page.Combo1->currentText(), "");

  EXPECT_TRUE(page.Frame6->autoFillBackground());
  EXPECT_EQ(page.Frame6->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(DisplayOptions, EachPairOfOptionsChoosesOnItsOwn) {
  QTest::mouseClick(page.Option2, Qt::LeftButton);
  QTest::mouseClick(page.Option6, Qt::LeftButton);
  EXPECT_FALSE(page.Option1->isChecked());
  EXPECT_TRUE(page.Option2->isChecked());
  EXPECT_FALSE(page.Option5->isChecked());
  EXPECT_TRUE(page.Option6->isChecked());
  EXPECT_TRUE(page.Option3->isChecked());

  QTest::mouseClick(page.Option1, Qt::LeftButton);
  EXPECT_TRUE(page.Option1->isChecked());
  EXPECT_FALSE(page.Option2->isChecked());
  EXPECT_TRUE(page.Option6->isChecked());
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
    QTest::keyClick(page.slider11, static_cast<Qt::Key>(move.key));
    EXPECT_EQ(page.slider11->value(), move.value);
    EXPECT_EQ(page.Label1->text(), QStringLiteral("Page withhold time(sec): %1").arg(move.value));
    ExpectRoomForText(*page.Label1, *page.slider11);
    EXPECT_EQ(settings.WithholdSeconds, std::to_string(move.value));
  }
}

TEST_F(DisplayOptions, SecondWindowSizeOptionFillsAnEmptySizeBoxOnly) {
  QTest::mouseClick(page.Option4, Qt::LeftButton);
  EXPECT_TRUE(page.Option4->isChecked());
  EXPECT_EQ(page.Combo1->currentText(), "800x600");

  // Emptied by the full screen option or by typing, the box is filled again by the next
  // click.
  QTest::mouseClick(page.Option3, Qt::LeftButton);
  QTest::mouseClick(page.Option4, Qt::LeftButton);
  EXPECT_EQ(page.Combo1->currentText(), "800x600");
  page.Combo1->lineEdit()->clear();
  QTest::mouseClick(page.Option4, Qt::LeftButton);
  EXPECT_EQ(page.Combo1->currentText(), "800x600");

  // A size of the user's own is kept.
  page.Combo1->lineEdit()->clear();
  QTest::keyClicks(page.Combo1->lineEdit(), "1000x700");
  QTest::mouseClick(page.Option4, Qt::LeftButton);
  EXPECT_EQ(page.Combo1->currentText(), "1000x700");
}

TEST_F(DisplayOptions, FullScreenEmptiesTheSizeBox) {
  QTest::mouseClick(page.Option4, Qt::LeftButton);
  ASSERT_EQ(page.Combo1->currentText(), "800x600");
  QTest::mouseClick(page.Option3, Qt::LeftButton);
  EXPECT_TRUE(page.Option3->isChecked());
  EXPECT_EQ(page.Combo1->currentText(), "");

  // Typing selects nothing; a click on the chosen full screen option still empties it.
  QTest::keyClicks(page.Combo1->lineEdit(), "1000x700");
  EXPECT_TRUE(page.Option3->isChecked());
  QTest::mouseClick(page.Option3, Qt::LeftButton);
  EXPECT_EQ(page.Combo1->currentText(), "");
  EXPECT_TRUE(page.Option3->isChecked());
}

TEST_F(DisplayOptions, ChoosingASizeFromTheListSelectsTheSecondOption) {
  page.Combo1->setFocus();
  QTest::keyClick(page.Combo1, Qt::Key_Down);
  EXPECT_EQ(page.Combo1->currentText(), "640x480");
  EXPECT_TRUE(page.Option4->isChecked());
  EXPECT_FALSE(page.Option3->isChecked());

  QTest::mouseClick(page.Option3, Qt::LeftButton);
  ASSERT_TRUE(page.Option3->isChecked());
  // The same with the pointer, in the list that drops down.
  page.Combo1->showPopup();
  auto* view = page.Combo1->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QModelIndex item = view->model()->index(3, 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  EXPECT_EQ(page.Combo1->currentText(), "1280x1024");
  EXPECT_TRUE(page.Option4->isChecked());
}

TEST_F(DisplayOptions, PictureShowsTheSwatchInItsFrame) {
  const QImage image = Render(page);
  const QRect swatch = page.Frame6->rect();
  for (QPoint at : {swatch.topLeft(), swatch.center(), swatch.bottomRight()}) {
    EXPECT_EQ(PixelAt(image, page, *page.Frame6, at), QColor(Qt::white));
  }
  // The picture's sunken well is drawn round the swatch, its shadow above and left.
  const QPoint wellCorner = page.Frame6->geometry().topLeft() - page.Image1->pos() - QPoint(1, 1);
  EXPECT_LT(PixelAt(image, page, *page.Image1, wellCorner).lightness(), 160);
}

class ClockOptions : public testing::Test {
 protected:
  QApplication& app = test::App();
  test::ScriptedDialogs dialogs;
  CommonDialog cdlg1{dialogs, nullptr};
  ClockPage page{cdlg1, nullptr};
};

TEST_F(ClockOptions, ControlsSayWhatTheyAreFor) {
  EXPECT_EQ(page.objectName(), "Frame12");
  EXPECT_EQ(page.title(), "Clock");
  ClockPage& p = page;
  ExpectNamesAndCaptions({
      {p.Check5, "Check5", "Frame12", "Enable"},
      {p.Frame17, "Frame17", "Frame12", " Options "},
      {p.Label13, "Label13", "Frame17", "Position"},
      {p.Combo2, "Combo2", "Frame17", "", "Position"},
      {p.Label38, "Label38", "Frame17", "Size"},
      {p.Combo3, "Combo3", "Frame17", "", "Size"},
      {p.Frame18, "Frame18", "Frame17", "Type"},
      {p.Option23, "Option23", "Frame18", "hh:mm AM/PM (11:20 PM)"},
      {p.Option24, "Option24", "Frame18", "hh:mm (23:20)"},
      {p.Option25, "Option25", "Frame18", "hh:mm:ss AM/PM (11:20:32 PM)"},
      {p.Option26, "Option26", "Frame18", "hh:mm (23:20:32)"},
      {p.Frame16, "Frame16", "Frame17", "Color"},
      {p.Command22, "Command22", "Frame16", "Back color"},
      {p.Command23, "Command23", "Frame16", "Fore color"},
      {p.Label27, "Label27", "Frame16", "12:35:52"},
  });
  EXPECT_EQ(page.Label13->buddy(), page.Combo2);
  EXPECT_EQ(page.Label38->buddy(), page.Combo3);
}

TEST_F(ClockOptions, NothingOverlapsOrIsCutOff) {
  ExpectNothingOverlapsOrIsCutOff(page);
}

TEST_F(ClockOptions, StartsDisabledWithNothingChosen) {
  EXPECT_FALSE(page.Check5->isChecked());
  struct List {
    QComboBox* list;
    QStringList items;
  };
  const List lists[] = {
      {page.Combo2,
       {"Top left", "Top right", "Bottom left", "Bottom right", "Center of the screen"}},
      {page.Combo3, {"1", "2", "3", "4", "5"}},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.list->objectName().toStdString());
    EXPECT_FALSE(list.list->isEditable());
    EXPECT_EQ(Items(*list.list), list.items);
    EXPECT_EQ(list.list->currentIndex(), -1);
  }
  for (QRadioButton* format : {page.Option23, page.Option24, page.Option25, page.Option26}) {
    EXPECT_FALSE(format->isChecked()) << format->objectName().toStdString();
  }
}

TEST_F(ClockOptions, FormatsAreExclusive) {
  QTest::mouseClick(page.Option25, Qt::LeftButton);
  QTest::mouseClick(page.Option24, Qt::LeftButton);
  EXPECT_FALSE(page.Option23->isChecked());
  EXPECT_TRUE(page.Option24->isChecked());
  EXPECT_FALSE(page.Option25->isChecked());
  EXPECT_FALSE(page.Option26->isChecked());
}

TEST_F(ClockOptions, SampleShowsTheClockColoursInABoldFont) {
  EXPECT_TRUE(page.Label27->autoFillBackground());
  EXPECT_EQ(page.Label27->palette().color(QPalette::Window), QColor(22, 108, 150));
  EXPECT_EQ(page.Label27->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(page.Label27->font().pointSizeF(), 12.0);
  EXPECT_TRUE(page.Label27->font().bold());
  EXPECT_EQ(page.Label27->font().family(), QApplication::font().family());
  EXPECT_NE(page.Label27->frameShape(), QFrame::NoFrame);

  const QImage image = Render(page);
  EXPECT_EQ(PixelAt(image, page, *page.Label27, {2, 2}), QColor(22, 108, 150));
}

class EffectOptions : public testing::Test {
 protected:
  QApplication& app = test::App();
  EffectsPage page{nullptr};
};

TEST_F(EffectOptions, ButtonsSayWhatTheyAreFor) {
  EXPECT_EQ(page.objectName(), "Frame8");
  EXPECT_EQ(page.title(), "Transition effects");
  auto* frame20 = page.findChild<QGroupBox*>(QStringLiteral("Frame20"));
  EffectsPage& p = page;
  ExpectNamesAndCaptions({
      {frame20, "Frame20", "Frame8", "Choose effect"},
      {p.Option22, "Option22", "Frame20", "No effects"},
      {p.Option7, "Option7", "Frame20", "All (random)"},
      {p.Option8, "Option8", "Frame20", "Mosaic"},
      {p.Option16, "Option16", "Frame20", "Vertical split"},
      {p.Option17, "Option17", "Frame20", "Horizontal split"},
      {p.Option18, "Option18", "Frame20", "Quadrants"},
      {p.Option13, "Option13", "Frame20", "Box"},
      {p.Option14, "Option14", "Frame20", "Circle"},
      {p.Option15, "Option15", "Frame20", "Two circles"},
      {p.Option19, "Option19", "Frame20", "Erase left"},
      {p.Option20, "Option20", "Frame20", "Erase right"},
      {p.Option21, "Option21", "Frame20", "Erase from center"},
      {p.Option9, "Option9", "Frame20", "Erase top-down"},
      {p.Option10, "Option10", "Frame20", "Erase bottom-top"},
      {p.Option11, "Option11", "Frame20", "Erase left-right"},
      {p.Option12, "Option12", "Frame20", "Erase right-left"},
  });

  // The line parts the two bold choices from the others: it runs under both of them,
  // above the effects.
  auto* line2 = frame20->findChild<QFrame*>(QStringLiteral("Line2"));
  ASSERT_NE(line2, nullptr);
  EXPECT_EQ(line2->frameShape(), QFrame::HLine);
  EXPECT_LE(line2->x(), page.Option22->x());
  EXPECT_GE(line2->geometry().right(), page.Option7->geometry().right());
  for (QRadioButton* above : {page.Option22, page.Option7}) {
    EXPECT_GT(line2->y(), above->geometry().bottom()) << above->objectName().toStdString();
  }
  for (QRadioButton* below : {page.Option8, page.Option19}) {
    EXPECT_LT(line2->geometry().bottom(), below->y()) << below->objectName().toStdString();
  }

  for (QRadioButton* bold : {page.Option22, page.Option7}) {
    EXPECT_TRUE(bold->font().bold()) << bold->objectName().toStdString();
    EXPECT_EQ(bold->font().pointSizeF(), 8.25);
  }
  EXPECT_FALSE(page.Option8->font().bold());
  EXPECT_EQ(page.Option7->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  EXPECT_EQ(page.Option22->palette().color(QPalette::WindowText),
            page.Option8->palette().color(QPalette::WindowText));
}

TEST_F(EffectOptions, NothingOverlapsOrIsCutOff) {
  ExpectNothingOverlapsOrIsCutOff(page);
}

TEST_F(EffectOptions, EachCodeHasItsOwnButton) {
  for (int code = 7; code <= 22; ++code) {
    SCOPED_TRACE(code);
    ASSERT_NE(page.Option(code), nullptr);
    EXPECT_EQ(page.Option(code)->objectName(), QStringLiteral("Option%1").arg(code));
  }
  EXPECT_EQ(page.Option(7), page.Option7);
  EXPECT_EQ(page.Option(15), page.Option15);
  EXPECT_EQ(page.Option(22), page.Option22);
  for (int outside : {-1, 0, 6, 23, 100}) {
    EXPECT_EQ(page.Option(outside), nullptr) << outside;
  }
}

TEST_F(EffectOptions, SelectedCodeFollowsTheClickedButton) {
  EXPECT_EQ(page.SelectedCode(), std::nullopt);
  for (int code = 7; code <= 22; ++code) {
    EXPECT_FALSE(page.Option(code)->isChecked()) << code;
  }
  for (int code : {22, 7, 12, 9, 15}) {
    QTest::mouseClick(page.Option(code), Qt::LeftButton);
    EXPECT_EQ(page.SelectedCode(), std::optional<std::int16_t>(code));
    int checked = 0;
    for (int other = 7; other <= 22; ++other) checked += page.Option(other)->isChecked();
    EXPECT_EQ(checked, 1) << code;
  }
}

TEST_F(EffectOptions, PictureShowsTheRandomChoiceInBlue) {
  const QImage image = Render(page);
  // Some of the caption's pixels are dark blue or close to it (the text is smoothed).
  const QRect caption = page.Option7->rect().adjusted(page.Option7->height(), 0, 0, 0);
  bool blue = false;
  for (int y = caption.top(); y <= caption.bottom() && !blue; ++y) {
    for (int x = caption.left(); x <= caption.right() && !blue; ++x) {
      const QColor colour = PixelAt(image, page, *page.Option7, {x, y});
      blue = colour.blue() > 150 && colour.red() < 80 && colour.green() < 80;
    }
  }
  EXPECT_TRUE(blue);
}

// Every control that takes input is reachable with the keyboard.
TEST(OptionPages, InputControlsTakeTheKeyboardFocus) {
  test::App();
  SaverSettings settings;
  test::ScriptedDialogs dialogs;
  CommonDialog cdlg1(dialogs, nullptr);
  DisplayPage display(settings, cdlg1, nullptr);
  ClockPage clock(cdlg1, nullptr);
  EffectsPage effects(nullptr);
  std::vector<QWidget*> controls = {
      display.Option1,  display.Option2,  display.Option5, display.Option6, display.Check2,
      display.Check3,   display.slider11, display.Option3, display.Option4, display.Combo1,
      display.Command7, display.Frame6,   clock.Check5,    clock.Combo2,    clock.Combo3,
      clock.Option23,   clock.Option24,   clock.Option25,  clock.Option26,  clock.Command22,
      clock.Command23};
  for (int code = 7; code <= 22; ++code) controls.push_back(effects.Option(code));
  for (QWidget* control : controls) {
    EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
  }
}

}  // namespace
}  // namespace pgw
