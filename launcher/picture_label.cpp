#include "launcher/picture_label.h"

#include <QMouseEvent>

namespace pgw {

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
  // Mouse tracking delivers moves with no button down, so MouseMove runs on hover.
  setMouseTracking(true);
}

void PictureLabel::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (MouseMove) MouseMove();
}

}  // namespace pgw
