#include "saver/effects/capture_screen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace pgw {

void CaptureScreen(PictureBox& picture2, QScreen& screen) {
  QPixmap shot;
  if (picture2.isWindow()) {
    const QRect monitor = screen.geometry();
    picture2.setGeometry(monitor);
    // The monitor's part of the desktop, which on X11 is one root window for all of them.
    shot = screen.grabWindow(0, monitor.x(), monitor.y(), monitor.width(), monitor.height());
  } else {
    // A box inside a window (the show drawn into a host's window) holds what shows in
    // that window's area of the screen.
    QWidget* window = picture2.window();
    picture2.setGeometry(QRect(QPoint(), window->size()));
    shot = screen.grabWindow(window->winId());
  }
  if (shot.isNull()) {
    picture2.SetPicture(QImage());
    return;
  }
  // The box keeps its picture from one capture to the next, and each capture is copied
  // into it: no screen-sized image is made and kept at every change of entry. Only a
  // capture of another size needs another picture.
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

}  // namespace pgw
