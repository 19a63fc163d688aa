#include "saver/effects/capture_screen.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace pgw {

void CaptureScreen(PictureBox& picture2) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QImage shot;
  if (picture2.isWindow()) {
    picture2.setGeometry(screen->geometry());
    shot = screen->grabWindow(0).toImage();
  } else {
    // A box inside a window (the show drawn into a host's window) holds what shows in
    // that window's area of the screen.
    QWidget* window = picture2.window();
    picture2.setGeometry(QRect(QPoint(), window->size()));
    shot = screen->grabWindow(window->winId()).toImage();
  }
  if (shot.format() != QImage::Format_RGB32) shot = shot.convertToFormat(QImage::Format_RGB32);
  picture2.SetPicture(std::move(shot));
}

}  // namespace pgw
