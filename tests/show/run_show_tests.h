// The test program's start as the saver starts, for the show in the test's own process.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

namespace pgw::test {

// Runs the tests in an application made as the saver makes its own; a listing of the
// tests needs none.
inline int RunShowTests(int argc, char** argv) {
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // As the saver does: the web engine's sandbox is off only for root.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace pgw::test
