#include "saver/effects/capture_screen.h"

#include <QPainter>
#include <QPixmap>

namespace pgw {
namespace {

// Copies `shot` into the box's picture. The box keeps its picture from one capture to the
// next: no screen-sized image is made and kept at every change of entry. Only a capture
// of another size needs another picture.
void Hold(PictureBox& picture2, const QPixmap& shot) {
  if (shot.isNull()) {
    picture2.SetPicture(QImage());
    return;
  }
  QImage& picture = picture2.Picture();
  if (picture.size() != shot.size() || picture.format() != QImage::Format_RGB32) {
    picture = QImage(shot.size(), QImage::Format_RGB32);
  }
  {
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, shot);
  }
  picture2.update();
}

}  // namespace

void CaptureScreen(PictureBox& picture2, QScreen& screen) {
  const QRect monitor = screen.geometry();
  picture2.setGeometry(monitor);
  // The monitor's part of the desktop, which on X11 is one root window for all of them.
  Hold(picture2, screen.grabWindow(0, monitor.x(), monitor.y(), monitor.width(), monitor.height()));
}

void CaptureWindow(PictureBox& picture2, QWidget& window) {
  picture2.setGeometry(QRect(QPoint(), window.size()));
  QScreen* screen = window.screen();
  Hold(picture2, screen != nullptr ? screen->grabWindow(window.winId()) : QPixmap());
}

}  // namespace pgw
