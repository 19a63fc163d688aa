// The settings window's menu in this process, without a display: picking items by mouse,
// by keyboard and through assistive technology, and the pictures of the settings window.
#include "saver/dialog/vertical_menu.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>
#include <vector>

#include "tests/support/qt_app.h"

namespace pgw {
namespace {

using Pick = std::pair<int, int>;

// The menu's rows top to bottom; group captions have item 0.
struct Row {
  // The caption as the menu and assistive technology should show it.
  const char* caption;
  // Groups are counted from 1 in menu order.
  int group;
  // 0 marks a group caption. Items are counted from 1 within their group, as the menu should
  // report them in a pick.
  int item;
};
// Thirteen rows: three group captions and ten items.
const Row kRows[] = {
    {"Options", 1, 0},
    {"Files/Web locations", 1, 1},
    {"Sound settings", 1, 2},
    {"Display options", 1, 3},
    {"Clock", 1, 4},
    {"Privacy protection", 1, 5},
    {"Transition effects", 1, 6},
    {"Program", 2, 0},
    {"Help", 2, 1},
    {"About", 2, 2},
    {"Finish settings", 3, 0},
    {"Save changes", 3, 1},
    {"Discard changes", 3, 2},
};
constexpr int kRowCount = static_cast<int>(std::size(kRows));

// Makes the application before the window's widgets.
struct WithApp {
  // A base class is built before the derived class's members. So the application exists before the
  // QWidget window member is made.
  WithApp() { test::App(); }
};

// A window with a text box, the menu at its size in the settings window, and a button,
// in this tab order.
class MenuWindow : WithApp {
 public:
  // The widgets are made in the order text box, menu, button. That gives Qt's default Tab order
  // before, menu, after.
  MenuWindow() {
    window.resize(300, 520);
    before = new QLineEdit(&window);
    before->setGeometry(140, 10, 100, 24);
    menu = new VerticalMenu(&window);
    // The same position and size as the menu in the settings window, 129 by 465 pixels.
    menu->setGeometry(3, 8, 129, 465);
    after = new QPushButton(QStringLiteral("After"), &window);
    after->setGeometry(140, 50, 100, 24);
    // A row with item 0 adds a group; any other row adds an item with an empty icon to the group
    // last added.
    for (const Row& row : kRows) {
      if (row.item == 0) {
        menu->AddGroup(QString::fromUtf8(row.caption));
      } else {
        menu->AddItem(QString::fromUtf8(row.caption), QIcon());
      }
    }
    // Every pick is recorded as (group, item) in the order it happens.
    menu->ItemClick = [this](int group, int item) { picks.emplace_back(group, item); };
  }

  // Shows the window, active, with the keyboard focus in the text box.
  void ShowActive() {
    window.show();
    window.activateWindow();
    // An ASSERT here returns from this helper only, but the failure is still recorded against the
    // test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), before);
  }

  // A key pressed and released where the keyboard focus is.
  static void Press(Qt::Key key) {
    // Sends the key to whichever widget holds the focus, as a real key press would go.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
  }

  QAccessibleInterface* Accessible() const { return QAccessible::queryAccessibleInterface(menu); }

  // The row's place in the menu's own coordinates, as assistive technology sees it.
  QRect RowRect(int row) const {
    // Accessible rectangles are in global screen coordinates. Mapping the top left back gives the
    // row where mouse events sent to the menu can hit it.
    const QRect global = Accessible()->child(row)->rect();
    return {menu->mapFromGlobal(global.topLeft()), global.size()};
  }

  // The window owns the three widgets as children; the pointers below do not own them.
  QWidget window;
  QLineEdit* before;
  VerticalMenu* menu;
  QPushButton* after;
  std::vector<Pick> picks;
};

// Each row must lie inside the menu, start below the previous row's bottom, and, for items, be at
// least 32 tall and 120 wide. So no row is clipped or overlaps another.
TEST(VerticalMenu, RowsFitTheMenuInOrderAndItemsHoldTheirIcons) {
  MenuWindow w;
  w.window.show();
  ASSERT_EQ(w.Accessible()->childCount(), kRowCount);
  int top = 0;
  for (int row = 0; row < kRowCount; ++row) {
    const QRect rect = w.RowRect(row);
    EXPECT_TRUE(w.menu->rect().contains(rect)) << kRows[row].caption;
    EXPECT_GE(rect.top(), top) << kRows[row].caption;
    if (kRows[row].item > 0) {
      EXPECT_GE(rect.height(), 32) << kRows[row].caption;
      EXPECT_GE(rect.width(), 120) << kRows[row].caption;
    }
    top = rect.bottom() + 1;
  }
}

// A fresh window for each row keeps picks from earlier rows out. A click on a group caption must
// pick nothing.
TEST(VerticalMenu, AClickPicksTheItemUnderThePointer) {
  for (int row = 0; row < kRowCount; ++row) {
    MenuWindow w;
    w.ShowActive();
    QTest::mouseClick(w.menu, Qt::LeftButton, {}, w.RowRect(row).center());
    const std::vector<Pick> expected = kRows[row].item == 0
                                           ? std::vector<Pick>{}
                                           : std::vector<Pick>{{kRows[row].group, kRows[row].item}};
    EXPECT_EQ(w.picks, expected) << kRows[row].caption;
  }
}

TEST(VerticalMenu, APressOnOneItemAndAReleaseOnAnotherPicksNothing) {
  MenuWindow w;
  w.ShowActive();
  // A press on row 1 with the release on row 2 is not a click. A right click on row 3 picks
  // nothing either.
  QTest::mousePress(w.menu, Qt::LeftButton, {}, w.RowRect(1).center());
  QTest::mouseRelease(w.menu, Qt::LeftButton, {}, w.RowRect(2).center());
  QTest::mouseClick(w.menu, Qt::RightButton, {}, w.RowRect(3).center());
  EXPECT_TRUE(w.picks.empty());
}

// The menu is a single Tab stop: one Tab enters it and the next leaves it for the button, whatever
// item was current.
TEST(VerticalMenu, TabEntersTheMenuAndLeavesItForTheNextControl) {
  MenuWindow w;
  w.ShowActive();
  MenuWindow::Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.menu);
  MenuWindow::Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.after);
  EXPECT_TRUE(w.picks.empty());
}

TEST(VerticalMenu, KeysMoveBetweenItemsAcrossGroupsAndPick) {
  struct Case {
    const char* name;
    std::vector<Qt::Key> keys;  // after Tab into the menu
    std::vector<Pick> picks;
  };
  const Qt::Key down = Qt::Key_Down;
  const Qt::Key up = Qt::Key_Up;
  // Tab lands on item (1,1). Six Downs pass (1,2) to (1,6) and then skip the caption "Program" to
  // reach (2,1). From End at (3,2), each Up that crosses a caption skips it. For example, four Ups
  // go (3,1), (2,2), (2,1), then (1,6).
  const Case cases[] = {
      {"enter on the first item", {Qt::Key_Return}, {{1, 1}}},
      {"space on the second", {down, Qt::Key_Space}, {{1, 2}}},
      {"down into the next group", {down, down, down, down, down, down, Qt::Key_Enter}, {{2, 1}}},
      {"down into the last group", {Qt::Key_End, up, up, down, Qt::Key_Return}, {{3, 1}}},
      {"up into the group above", {Qt::Key_End, up, up, Qt::Key_Space}, {{2, 2}}},
      {"up across two groups", {Qt::Key_End, up, up, up, up, Qt::Key_Return}, {{1, 6}}},
      {"end and home",
       {Qt::Key_End, Qt::Key_Return, Qt::Key_Home, Qt::Key_Return},
       {{3, 2}, {1, 1}}},
      {"down stops at the last item", {Qt::Key_End, down, Qt::Key_Space}, {{3, 2}}},
      {"up stops at the first item", {up, Qt::Key_Return}, {{1, 1}}},
      {"moving alone picks nothing", {down, down, Qt::Key_End, up, Qt::Key_Home}, {}},
  };
  for (const Case& c : cases) {
    MenuWindow w;
    w.ShowActive();
    MenuWindow::Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.menu);
    for (Qt::Key key : c.keys) MenuWindow::Press(key);
    EXPECT_EQ(w.picks, c.picks) << c.name;
  }
}

// The click on "About" picks (2,2) and makes it the current item. After leaving and tabbing back,
// Down skips the caption "Finish settings" to (3,1).
TEST(VerticalMenu, TheFocusComesBackToTheItemLastPicked) {
  MenuWindow w;
  w.ShowActive();
  QTest::mouseClick(w.menu, Qt::LeftButton, {}, w.RowRect(9).center());
  w.before->setFocus();
  MenuWindow::Press(Qt::Key_Tab);
  MenuWindow::Press(Qt::Key_Down);
  MenuWindow::Press(Qt::Key_Return);
  EXPECT_EQ(w.picks, (std::vector<Pick>{{2, 2}, {3, 1}}));
}

// Captions count as children too, so there are 13. Each child's rectangle is global, which is what
// childAt takes. Asking twice for a row must give the same interface.
TEST(VerticalMenu, AssistiveTechnologySeesAListOfItemsAndCaptions) {
  MenuWindow w;
  w.window.show();
  QAccessibleInterface* list = w.Accessible();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), kRowCount);
  for (int row = 0; row < kRowCount; ++row) {
    QAccessibleInterface* child = list->child(row);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->text(QAccessible::Name), QString::fromUtf8(kRows[row].caption));
    EXPECT_EQ(child->role(),
              kRows[row].item == 0 ? QAccessible::StaticText : QAccessible::ListItem);
    EXPECT_EQ(child->parent(), list);
    EXPECT_EQ(list->indexOfChild(child), row);
    EXPECT_EQ(child, list->child(row)) << "one interface per row";
    const QPoint centre = child->rect().center();
    EXPECT_EQ(list->childAt(centre.x(), centre.y()), child) << kRows[row].caption;
  }
}

// Captions offer no action. Items offer press alone, and a press both picks the item and marks it
// selected.
TEST(VerticalMenu, ThePressActionPicksAnItemAndNothingElse) {
  for (int row = 0; row < kRowCount; ++row) {
    MenuWindow w;
    w.window.show();
    QAccessibleInterface* child = w.Accessible()->child(row);
    QAccessibleActionInterface* actions = child->actionInterface();
    if (kRows[row].item == 0) {
      EXPECT_EQ(actions, nullptr) << kRows[row].caption;
      continue;
    }
    ASSERT_NE(actions, nullptr) << kRows[row].caption;
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(w.picks, (std::vector<Pick>{{kRows[row].group, kRows[row].item}}))
        << kRows[row].caption;
    EXPECT_TRUE(child->state().selected) << kRows[row].caption;
  }
}

// The click selects row 3 and makes it current, the pointer then rests on row 5, and Down moves
// the focus to row 4. The three states stay on three different rows.
TEST(VerticalMenu, ItemsTellTheirFocusedCurrentAndHoveredStates) {
  MenuWindow w;
  w.ShowActive();
  QAccessibleInterface* list = w.Accessible();
  QTest::mouseClick(w.menu, Qt::LeftButton, {}, w.RowRect(3).center());
  QTest::mouseMove(w.menu, w.RowRect(5).center());
  MenuWindow::Press(Qt::Key_Down);
  for (int row = 0; row < kRowCount; ++row) {
    const QAccessible::State state = list->child(row)->state();
    EXPECT_EQ(bool(state.selected), row == 3) << kRows[row].caption;
    EXPECT_EQ(bool(state.hotTracked), row == 5) << kRows[row].caption;
    EXPECT_EQ(bool(state.focused), row == 4) << kRows[row].caption;
  }
}

// Before the menu has the keyboard, no row is focused. Home and Tab land on the first item rather
// than the caption above it, and Up from "Save changes" skips the caption "Finish settings".
TEST(VerticalMenu, TheListsFocusChildFollowsTheKeyboard) {
  MenuWindow w;
  w.ShowActive();
  QAccessibleInterface* list = w.Accessible();
  EXPECT_EQ(list->focusChild(), nullptr);
  const std::pair<Qt::Key, const char*> steps[] = {
      {Qt::Key_Tab, "Files/Web locations"},
      {Qt::Key_Down, "Sound settings"},
      {Qt::Key_End, "Discard changes"},
      {Qt::Key_Up, "Save changes"},
      {Qt::Key_Up, "About"},
      {Qt::Key_Home, "Files/Web locations"},
  };
  for (const auto& [key, name] : steps) {
    MenuWindow::Press(key);
    QAccessibleInterface* focused = list->focusChild();
    ASSERT_NE(focused, nullptr) << name;
    EXPECT_EQ(focused->text(QAccessible::Name), QString::fromUtf8(name));
  }
  MenuWindow::Press(Qt::Key_Tab);
  EXPECT_EQ(list->focusChild(), nullptr);
}

// Every picture of the settings window loads at its size and draws a fair share of it;
// the banner draws nothing right of the place where the Preview button sits.
TEST(DialogPictures, LoadAtTheirSizesAndDrawLeftOfTheirEdge) {
  // Makes the application before any picture is read.
  test::App();
  struct Picture {
    const char* name;
    QSize size;
    int drawnLeftOf;
  };
  // For most pictures the edge is their own width. Only the banner's 430 of 576 pixels leaves room
  // to the right that must stay empty.
  const Picture pictures[] = {
      {"icon", {64, 64}, 64},         {"banner", {576, 65}, 430},
      {"preview", {57, 49}, 57},      {"menu_files", {32, 32}, 32},
      {"menu_sound", {32, 32}, 32},   {"menu_display", {32, 32}, 32},
      {"menu_clock", {32, 32}, 32},   {"menu_privacy", {32, 32}, 32},
      {"menu_effects", {32, 32}, 32}, {"menu_help", {32, 32}, 32},
      {"menu_about", {32, 32}, 32},   {"menu_save", {32, 32}, 32},
      {"menu_discard", {32, 32}, 32},
  };
  for (const Picture& picture : pictures) {
    QImageReader reader(QStringLiteral(":/dialog/%1.svg").arg(QString::fromUtf8(picture.name)));
    // An SVG reports its own size before it is read. The test checks that size, not a scaled one.
    EXPECT_EQ(reader.size(), picture.size) << picture.name;
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << picture.name << ": " << reader.errorString().toStdString();
    int drawnInside = 0;
    int drawnOutside = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // Only fully transparent pixels count as not drawn; any alpha above zero counts as drawn.
        if (qAlpha(image.pixel(x, y)) == 0) continue;
        ++(x < picture.drawnLeftOf ? drawnInside : drawnOutside);
      }
    }
    // More than a tenth of the area left of the edge must be drawn. For a 32 by 32 icon that is 32
    // * 32 / 10 = 102, so at least 103 pixels; for the banner it is 430 * 65 / 10 = 2795.
    EXPECT_GT(drawnInside, picture.drawnLeftOf * image.height() / 10) << picture.name;
    EXPECT_EQ(drawnOutside, 0) << picture.name;
  }
}

}  // namespace
}  // namespace pgw
