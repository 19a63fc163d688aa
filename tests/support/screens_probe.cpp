// Prints the screens a Qt program sees on its X display, one a line: the output's name,
// the screen's place and size on the desktop ("DUMMY1 1024 0 1024 768"), and "primary"
// after Qt's primary screen.
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect place = screen->geometry();
    std::printf("%s %d %d %d %d%s\n", qPrintable(screen->name()), place.x(), place.y(),
                place.width(), place.height(),
                screen == QGuiApplication::primaryScreen() ? " primary" : "");
  }
  return 0;
}
