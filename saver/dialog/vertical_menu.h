// The settings window's menu: captioned groups of captioned items with icons, drawn one
// under the other. A click on an item, or Enter or Space on the item that has the
// keyboard focus, reports the item's group and number.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace pgw {

class VerticalMenu : public QWidget {
 public:
  explicit VerticalMenu(QWidget* parent = nullptr);

  // Adds a group below the others; groups are numbered from 1 in the order they come.
  void AddGroup(const QString& caption);
  // Adds an item at the end of the last group; items are numbered from 1 in each group.
  void AddItem(const QString& caption, const QIcon& icon);

  // Called with the group and the item when the user picks an item.
  std::function<void(int group, int item)> ItemClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The accessible menu and its rows read the rows and pick items.
  friend class VerticalMenuAccessible;
  friend class VerticalMenuRowAccessible;

  // One line of the menu, top to bottom: a group's caption, or an item of the group
  // above it.
  struct Row {
    QString caption;
    QIcon icon;
    int group = 0;
    int item = 0;  // 0 for a group's caption
  };

  bool IsItem(int row) const;
  QRect RowRect(int row) const;
  // The row under `point`, or -1.
  int RowAt(QPoint point) const;
  // The item `steps` items below `row` (above it when negative), stopping at the first
  // and the last item.
  int ItemFrom(int row, int steps) const;
  void SetFocusRow(int row);
  void ReportFocus();
  void Pick(int row);
  void PaintCaption(QPainter& painter, int row) const;
  void PaintItem(QPainter& painter, int row) const;

  std::vector<Row> rows_;
  int focusRow_ = -1;
  int currentRow_ = -1;
  int hoverRow_ = -1;
  int pressRow_ = -1;
};

}  // namespace pgw
