// Checks of a settings window page's layout that hold whatever the numbers of its places:
// no control covers another or is cut off by its frame, and each has room for its text.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <set>
#include <utility>
#include <vector>

namespace pgw::test {

// Where a frame's caption is drawn.
inline QRect TitleRect(const QGroupBox& frame) {
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = frame.title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                       &frame);
}

// Pairs of controls, by object name, that lie over one another by design.
using Stacked = std::set<std::pair<QString, QString>>;

// In `container` and the frames inside it: each control lies inside its frame and under
// the frame's caption, touches none of its neighbours (but for the pairs in `stacked`),
// and has room for its caption on one line (but for the buttons named in `wrapping`, whose
// captions wrap).
inline void ExpectNothingOverlapsOrIsCutOff(const QWidget& container, const Stacked& stacked = {},
                                            const std::set<QString>& wrapping = {}) {
  std::vector<const QWidget*> controls;
  for (const QObject* child : container.children()) {
    if (child->isWidgetType()) controls.push_back(static_cast<const QWidget*>(child));
  }
  const auto* frame = qobject_cast<const QGroupBox*>(&container);
  for (const QWidget* control : controls) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_TRUE(container.rect().contains(control->geometry()));
    if (frame) {
      EXPECT_GT(control->y(), TitleRect(*frame).bottom());
    }
    if (auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap()) {
      EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    } else if ((qobject_cast<const QAbstractButton*>(control) &&
                !wrapping.count(control->objectName())) ||
               qobject_cast<const QLabel*>(control)) {
      EXPECT_GE(control->width(), control->sizeHint().width());
      EXPECT_GE(control->height(), control->fontMetrics().height());
    } else if (auto* inner = qobject_cast<const QGroupBox*>(control)) {
      EXPECT_LE(TitleRect(*inner).right(), inner->width());
      ExpectNothingOverlapsOrIsCutOff(*inner, stacked, wrapping);
    }
    for (const QWidget* other : controls) {
      if (other == control || stacked.count({control->objectName(), other->objectName()}) ||
          stacked.count({other->objectName(), control->objectName()})) {
        continue;
      }
      EXPECT_FALSE(control->geometry().intersects(other->geometry()))
          << "overlaps " << other->objectName().toStdString();
    }
  }
}

}  // namespace pgw::test
