/*
 * Shows a frozen picture in a widget and keeps one widget of the window below painted over it.
 * paintEvent fills each exposed rectangle from the picture, white where the picture does not
 * reach, then renders the kept widget into the part of the exposed region it covers. KeepInSight
 * installs this box as the kept widget's event filter, which turns its moves, resizes, showing and
 * hiding into repaints of its old and new places.
 */
#include "saver/effects/picture_box.h"

#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace pgw {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // paintEvent covers every exposed pixel with picture or white, so Qt need not erase the
  // background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void PictureBox::KeepInSight(QWidget* widget) {
  // The previous widget's events must stop causing repaints here.
  if (keptInSight_ != nullptr) keptInSight_->removeEventFilter(this);
  keptInSight_ = widget;
  if (widget != nullptr) widget->installEventFilter(this);
}

EffectBox PictureBox::Box() const {
  const std::int32_t twips = kTwipsPerPixel;
  const QPoint place = isWindow() ? QPoint() : pos();
  return {place.x() * twips, place.y() * twips, width() * twips,
          height() * twips,  width() * twips,   height() * twips};
}

QRect PictureBox::PlaceOfKeptWidget() const {
  return QRect(mapFromGlobal(keptInSight_->mapToGlobal(QPoint())), keptInSight_->size());
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& area : event->region()) {
    const QRect pictured = area.intersected(picture_.rect());
    // An area partly outside the picture is whitened whole, and its pictured part drawn over it.
    if (pictured != area) painter.fillRect(area, Qt::white);
    if (!pictured.isEmpty()) painter.drawImage(pictured.topLeft(), picture_, pictured);
  }
  if (keptInSight_ == nullptr || !keptInSight_->isVisible()) return;
  const QRect place = PlaceOfKeptWidget();
  const QRegion overlap = event->region().intersected(place);
  if (!overlap.isEmpty()) {
    // Rendering puts the top-left corner of the region it is given at the offset.
    keptInSight_->render(&painter, overlap.boundingRect().topLeft(),
                         overlap.translated(-place.topLeft()));
  }
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keptInSight_ && isVisible()) {
    switch (event->type()) {
      case QEvent::Move: {
        const auto* move = static_cast<QMoveEvent*>(event);
        const QRect place = PlaceOfKeptWidget();
        // The old place is the current one shifted back by the move: from (10, 10) to (30, 10)
        // shifts it by (-20, 0).
        update(place.translated(move->oldPos() - move->pos()));
        update(place);
        break;
      }
      case QEvent::Resize: {
        const QRect place = PlaceOfKeptWidget();
        // The old area is taken at the current corner with the old size.
        update(QRect(place.topLeft(), static_cast<QResizeEvent*>(event)->oldSize()));
        update(place);
        break;
      }
      case QEvent::Show:
      case QEvent::Hide:
        update(PlaceOfKeptWidget());
        break;
      default:
        break;
    }
  }
  // The event is passed on, never swallowed.
  return QWidget::eventFilter(watched, event);
}

}  // namespace pgw
