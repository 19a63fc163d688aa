// The one QApplication of a test process, made on first use.
#pragma once

#include <QApplication>
#include <QInputDevice>

namespace pgw::test {

inline QApplication& App() {
  // Qt's list of input devices is a static made on first use. Made before the
  // application, it outlives it, and the application's end can take its devices off the
  // list; made after (as the first key event would), the program crashes on its way out.
  QInputDevice::primaryKeyboard();
  static int argc = 1;
  static char name[] = "pagewheel-test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace pgw::test
