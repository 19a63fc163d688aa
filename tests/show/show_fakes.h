// Stand-ins for the desktop around the show in the test's own process, and the test
// program's start as the saver starts.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <functional>
#include <vector>

#include "saver/utilities/session_lock.h"
#include "saver/utilities/window_stack.h"

namespace pgw::test {

// A desktop without a session lock: the show's own password panel is the way out.
class NoLock : public SessionLock {
 public:
  void Lock(LockProgress progress) override { progress.done(false); }
};

// A desktop whose windows never lie over the show.
class NothingAbove : public WindowStack {
 public:
  bool Covered(unsigned long, const std::vector<unsigned long>&) override { return false; }
};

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
