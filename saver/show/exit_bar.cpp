/*
 * Builds the exit bar as a frame that shows the word CLOSE. It keeps its slide offset left_ apart
 * from its area_, so PlaceIn can put it into a window without losing where SlideTo put it, and
 * Holds tests clicks against it.
 */
#include "saver/show/exit_bar.h"

#include <QPainter>
#include <QPixmap>

#include "saver/utilities/color_ref.h"
#include "saver/utilities/twips.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

// The word CLOSE in black capitals stacked from top to bottom, 15 x 62 pixels.
QPixmap ClosePicture() {
  QPixmap picture(15, 62);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QString word = QStringLiteral("CLOSE");
  for (int i = 0; i < word.size(); ++i) {
    // Each letter gets a 12-pixel row starting one pixel down; the five rows end at 61, inside the
    // 62-pixel picture.
    painter.drawText(QRect(0, i * 12 + 1, 15, 12), Qt::AlignCenter, word.mid(i, 1));
  }
  return picture;
}

}  // namespace

ExitBar::ExitBar() {
  setObjectName(QStringLiteral("Frame1"));
  resize(TwipsToPixels(495), TwipsToPixels(5295));
  left_ = -width();                              // out of view
  SetBackground(*this, FromColorRef(0xFFE8DF));  // pale blue
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QStringLiteral("Close"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(ClosePicture());
  Image1->setGeometry(TwipsToPixels(120), TwipsToPixels(2160), TwipsToPixels(225),
                      TwipsToPixels(930));
  Image1->setAccessibleName(QStringLiteral("Close"));
}

void ExitBar::PlaceIn(QWidget& window, QRect area) {
  // In Qt, setParent hides a widget, so the bar is shown again whenever it changes window.
  if (parentWidget() != &window) {
    setParent(&window);
    show();
  }
  area_ = area;
  setGeometry(area.x() + left_, area.y(), width(), area.height());
  Image1->move(Image1->x(), (area.height() - Image1->height()) / 2);
  // Raised so that it stays above the window's other children.
  raise();
}

void ExitBar::SlideTo(int left) {
  left_ = left;
  move(area_.x() + left, area_.y());
}

bool ExitBar::Holds(QPoint global) const {
  return isVisible() && rect().contains(mapFromGlobal(global));
}

}  // namespace pgw
