/*
 * Paints and runs a list menu of group captions and items, usable by mouse and keyboard and
 * exposed row by row to assistive technology. Rows sit in rows_ in the order AddGroup and AddItem
 * append them: a caption has item 0, and items are numbered from 1 within their group. A row's
 * rectangle is found by adding up the heights of the rows above it. Three indexes drive both
 * drawing and accessibility, each -1 when there is none: currentRow_, the picked item; hoverRow_;
 * and focusRow_. Pick sets currentRow_ and calls ItemClick with the row's group and item.
 */
#include "saver/dialog/vertical_menu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace pgw {
namespace {

// Ten items and three captions fit the settings window's 129 x 465 pixel menu.
constexpr int kBorder = 1;
// Row heights in pixels: three captions and ten items take 3 × 24 + 10 × 39 + 2 borders = 464
// pixels, within the menu's 465.
constexpr int kCaptionHeight = 24;
constexpr int kItemHeight = 39;
constexpr int kIconSize = 32;
constexpr int kItemInset = 3;
constexpr int kIconLeft = 5;
constexpr int kTextGap = 6;
constexpr int kTextRight = 3;
constexpr int kCaptionLeft = 8;
constexpr int kFontPixels = 11;

// A light scheme: blue-grey captions, items on near-white, the current item in pale blue.
constexpr QRgb kBackground = 0xf6f8fb;
constexpr QRgb kFrame = 0xb9c4d0;
constexpr QRgb kCaptionTop = 0xeef2f7;
constexpr QRgb kCaptionBottom = 0xdae2ec;
constexpr QRgb kCaptionText = 0x2c3e50;
constexpr QRgb kItemText = 0x1f2d3a;
constexpr QRgb kHoverFill = 0xe8f0fa;
constexpr QRgb kHoverEdge = 0xc3d6ec;
constexpr QRgb kCurrentFill = 0xd3e4f7;
constexpr QRgb kCurrentEdge = 0x8fb3dc;
constexpr QRgb kFocusEdge = 0x2f6db3;

}  // namespace

// One row of the menu for assistive technology: a list item that can be pressed, or a
// group's caption.
class VerticalMenuRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The menu is held through a QPointer, so once it is destroyed isValid turns false and every
  // query below returns an empty answer.
  VerticalMenuRowAccessible(VerticalMenu* menu, int row) : menu_(menu), row_(row) {}

  bool isValid() const override { return menu_ && row_ < static_cast<int>(menu_->rows_.size()); }
  // There is no QObject of its own: a row is only a region of the menu widget.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text kind) const override {
    // Only the Name kind is answered; any other kind, or a row that is out of range, gives an
    // empty string.
    return isValid() && kind == QAccessible::Name ? menu_->rows_[row_].caption : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    // RowRect is in the menu's coordinates, while assistive technology wants screen coordinates,
    // so the top-left corner is mapped and the size is kept.
    const QRect local = menu_->RowRect(row_);
    return {menu_->mapToGlobal(local.topLeft()), local.size()};
  }

  QAccessible::Role role() const override {
    return IsItem() ? QAccessible::ListItem : QAccessible::StaticText;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    // A caption reports only visibility; an item adds focusable, selectable, focused, selected and
    // hot-tracked from the menu's three indexes.
    state.invisible = !menu_->isVisible();
    if (!IsItem()) return state;
    state.focusable = true;
    state.selectable = true;
    state.focused = menu_->hasFocus() && menu_->focusRow_ == row_;
    state.selected = menu_->currentRow_ == row_;
    state.hotTracked = menu_->hoverRow_ == row_;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Captions offer no action interface, so only items can be pressed.
    return type == QAccessible::ActionInterface && IsItem()
               ? static_cast<QAccessibleActionInterface*>(this)
               : nullptr;
  }

  QStringList actionNames() const override {
    return IsItem() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    // A press runs the same Pick as a click or Enter, including the ItemClick handler.
    if (IsItem() && name == pressAction()) menu_->Pick(row_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool IsItem() const { return isValid() && menu_->IsItem(row_); }

  QPointer<VerticalMenu> menu_;
  int row_;
};

// The menu for assistive technology: a list whose children are its rows, made when first
// asked for and kept until the menu goes.
class VerticalMenuAccessible : public QAccessibleWidget {
 public:
  explicit VerticalMenuAccessible(VerticalMenu* menu)
      : QAccessibleWidget(menu, QAccessible::List) {}

  // Each row interface is registered with QAccessible; deleting it here by id, skipping the 0
  // placeholders, ends it together with the menu's interface.
  ~VerticalMenuAccessible() override {
    for (QAccessible::Id id : rowIds_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  int childCount() const override { return static_cast<int>(Menu()->rows_.size()); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // rowIds_ grows only when a child is asked for: asking first for child 5 makes slots 0 to 5,
    // with 0 meaning not yet registered, and registers only slot 5.
    if (index >= static_cast<int>(rowIds_.size())) rowIds_.resize(index + 1, 0);
    if (rowIds_[index] == 0) {
      rowIds_[index] =
          QAccessible::registerAccessibleInterface(new VerticalMenuRowAccessible(Menu(), index));
    }
    return QAccessible::accessibleInterface(rowIds_[index]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only registered rows can match, since an unregistered row has never been handed out.
    for (int index = 0; index < static_cast<int>(rowIds_.size()); ++index) {
      if (rowIds_[index] != 0 && QAccessible::accessibleInterface(rowIds_[index]) == child) {
        return index;
      }
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // RowAt gives -1 outside every row, and child turns that into nullptr.
    return child(Menu()->RowAt(Menu()->mapFromGlobal(QPoint(x, y))));
  }

  QAccessibleInterface* focusChild() const override {
    return Menu()->hasFocus() ? child(Menu()->focusRow_) : nullptr;
  }

 private:
  // The constructor accepts only a VerticalMenu, so this cast holds.
  VerticalMenu* Menu() const { return static_cast<VerticalMenu*>(widget()); }

  // Mutable because the const child() fills it.
  mutable std::vector<QAccessible::Id> rowIds_;
};

namespace {

// An installed factory is asked about objects of every kind; anything that is not a VerticalMenu
// gets nullptr here.
QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
  auto* menu = dynamic_cast<VerticalMenu*>(object);
  return menu ? new VerticalMenuAccessible(menu) : nullptr;
}

}  // namespace

VerticalMenu::VerticalMenu(QWidget* parent) : QWidget(parent) {
  // A function-local static installs the factory once per program, however many menus are built;
  // the comma expression gives the bool its value.
  [[maybe_unused]] static const bool factoryInstalled =
      (QAccessible::installFactory(&MakeAccessible), true);
  setFocusPolicy(Qt::StrongFocus);
  // Tracking delivers mouse moves with no button down, which the hover highlight needs.
  setMouseTracking(true);
  QFont itemFont = font();
  itemFont.setPixelSize(kFontPixels);
  setFont(itemFont);
}

// The group number counts up from the last row's group; for example, AddGroup, AddItem, AddItem,
// AddGroup gives group and item pairs (1,0), (1,1), (1,2), (2,0). Items added before any group
// fall in group 1.
void VerticalMenu::AddGroup(const QString& caption) {
  const int group = rows_.empty() ? 1 : rows_.back().group + 1;
  rows_.push_back({caption, QIcon(), group, 0});
  update();
}

// After a caption, whose item is 0, numbering restarts at 1.
void VerticalMenu::AddItem(const QString& caption, const QIcon& icon) {
  const int group = rows_.empty() ? 1 : rows_.back().group;
  const int item = rows_.empty() ? 1 : rows_.back().item + 1;
  rows_.push_back({caption, icon, group, item});
  update();
}

bool VerticalMenu::IsItem(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) && rows_[row].item > 0;
}

// Walks every row above the one asked for: row 2, after a caption and an item, starts at 1 + 24 +
// 39 = 64. A row out of range gets the caption height.
QRect VerticalMenu::RowRect(int row) const {
  int top = kBorder;
  for (int above = 0; above < row; ++above) {
    top += IsItem(above) ? kItemHeight : kCaptionHeight;
  }
  return QRect(kBorder, top, width() - 2 * kBorder, IsItem(row) ? kItemHeight : kCaptionHeight);
}

int VerticalMenu::RowAt(QPoint point) const {
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    if (RowRect(row).contains(point)) return row;
  }
  return -1;
}

// Moves `steps` items away from `row`, skipping captions. When fewer items remain, it stops on the
// last one reached; when there are none, or steps is 0, it returns `row`. Starting from -1 or from
// rows_.size() finds the first or the last item; for example, from -1 with one step, rows caption,
// item, item give 1.
int VerticalMenu::ItemFrom(int row, int steps) const {
  const int direction = steps < 0 ? -1 : 1;
  int found = row;
  for (int next = row + direction; steps != 0 && next >= 0 && next < static_cast<int>(rows_.size());
       next += direction) {
    if (!IsItem(next)) continue;
    found = next;
    steps -= direction;
  }
  return found;
}

void VerticalMenu::SetFocusRow(int row) {
  // A caption or an out-of-range row is ignored, and so is the same row, so no repeat focus event
  // is sent.
  if (!IsItem(row) || row == focusRow_) return;
  focusRow_ = row;
  update();
  ReportFocus();
}

// Tells assistive technology which item has the keyboard focus.
void VerticalMenu::ReportFocus() {
  if (!hasFocus() || !IsItem(focusRow_)) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(focusRow_);
  QAccessible::updateAccessibility(&event);
}

void VerticalMenu::Pick(int row) {
  // Captions and -1 are ignored, so Enter with no focus row does nothing.
  if (!IsItem(row)) return;
  SetFocusRow(row);
  currentRow_ = row;
  update();
  // The handler may close the window, so it comes last.
  if (ItemClick) ItemClick(rows_[row].group, rows_[row].item);
}

void VerticalMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(kBackground));
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    if (IsItem(row)) {
      PaintItem(painter, row);
    } else {
      PaintCaption(painter, row);
    }
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(kFrame));
  painter.setBrush(Qt::NoBrush);
  // The frame comes last and without antialiasing so it lies crisply over the rows; the -1 keeps
  // its right and bottom edges inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void VerticalMenu::PaintCaption(QPainter& painter, int row) const {
  const QRect box = RowRect(row);
  QLinearGradient shade(box.topLeft(), box.bottomLeft());
  shade.setColorAt(0, QColor(kCaptionTop));
  shade.setColorAt(1, QColor(kCaptionBottom));
  painter.fillRect(box, shade);
  painter.setPen(QColor(kFrame));
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  // The first caption gets no top line, because the frame already runs along there.
  if (row > 0) painter.drawLine(box.topLeft(), box.topRight());
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(QColor(kCaptionText));
  painter.drawText(box.adjusted(kCaptionLeft, 0, -kTextRight, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   rows_[row].caption);
}

void VerticalMenu::PaintItem(QPainter& painter, int row) const {
  const QRect box = RowRect(row);
  // The half-pixel inset puts the one-pixel outline on pixel centres, so it is drawn sharp.
  const QRectF plate =
      QRectF(box.adjusted(kItemInset, 1, -kItemInset, -1)).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool focused = hasFocus() && row == focusRow_;
  // Current and hover share one plate, and the current colours win when a row is both.
  if (row == currentRow_ || row == hoverRow_) {
    const bool current = row == currentRow_;
    painter.setPen(QColor(current ? kCurrentEdge : kHoverEdge));
    painter.setBrush(QColor(current ? kCurrentFill : kHoverFill));
    painter.drawRoundedRect(plate, 4, 4);
  }
  if (focused) {
    painter.setPen(QPen(QColor(kFocusEdge), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(plate, 4, 4);
  }
  // The icon is centred vertically in the row; the text takes the space from the icon's right edge
  // to the row's right inset.
  const QRect icon(box.left() + kItemInset + kIconLeft, box.top() + (box.height() - kIconSize) / 2,
                   kIconSize, kIconSize);
  rows_[row].icon.paint(&painter, icon);
  const QRect text(icon.right() + 1 + kTextGap, box.top(),
                   box.right() - kItemInset - kTextRight - icon.right() - kTextGap, box.height());
  painter.setFont(font());
  painter.setPen(QColor(kItemText));
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, rows_[row].caption);
}

void VerticalMenu::keyPressEvent(QKeyEvent* event) {
  // With no items, firstItem is -1 and lastItem is rows_.size(), and SetFocusRow ignores both.
  const int firstItem = ItemFrom(-1, 1);
  const int lastItem = ItemFrom(static_cast<int>(rows_.size()), -1);
  const int from = IsItem(focusRow_) ? focusRow_ : -1;
  switch (event->key()) {
    case Qt::Key_Down:
      // Down with no focus row starts from -1 and lands on the first item; on the last item,
      // ItemFrom returns it unchanged and nothing happens.
      SetFocusRow(ItemFrom(from, 1));
      break;
    case Qt::Key_Up:
      SetFocusRow(from < 0 ? firstItem : ItemFrom(from, -1));
      break;
    case Qt::Key_Home:
      SetFocusRow(firstItem);
      break;
    case Qt::Key_End:
      SetFocusRow(lastItem);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      Pick(focusRow_);
      break;
    default:
      // Other keys, such as Tab, go on to QWidget.
      QWidget::keyPressEvent(event);
  }
}

void VerticalMenu::mousePressEvent(QMouseEvent* event) {
  pressRow_ = event->button() == Qt::LeftButton ? RowAt(event->position().toPoint()) : -1;
}

// A click picks the item when the button goes up over the item it went down on.
void VerticalMenu::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = pressRow_;
  pressRow_ = -1;
  // A press on one row and a release on another, or any other button, picks nothing; a press and a
  // release both outside the rows match as -1, which Pick ignores.
  if (event->button() == Qt::LeftButton && RowAt(event->position().toPoint()) == pressed) {
    Pick(pressed);
  }
}

void VerticalMenu::mouseMoveEvent(QMouseEvent* event) {
  const int row = RowAt(event->position().toPoint());
  // Captions never take the hover highlight.
  const int hover = IsItem(row) ? row : -1;
  if (hover == hoverRow_) return;
  hoverRow_ = hover;
  update();
}

void VerticalMenu::leaveEvent(QEvent*) {
  hoverRow_ = -1;
  update();
}

void VerticalMenu::focusInEvent(QFocusEvent*) {
  // On first focus, the focus row goes to the picked item, or to the first item when none has been
  // picked.
  if (!IsItem(focusRow_)) focusRow_ = IsItem(currentRow_) ? currentRow_ : ItemFrom(-1, 1);
  update();
  ReportFocus();
}

void VerticalMenu::focusOutEvent(QFocusEvent*) {
  // The repaint drops the dotted focus outline.
  update();
}

}  // namespace pgw
