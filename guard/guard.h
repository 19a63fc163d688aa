// The guard of a password-protected show: the process that the user, the launcher or the
// settings window started, and the only one a person at the keyboard deals with. It covers
// every monitor with its window, holds the keyboard and the pointer, runs the exit rules
// and the exit bar, tries the desktop's session lock and opens the password panel; the show
// draws inside its window, a process of its own that the guard starts again whenever it
// crashes, hangs or runs away. A crash of the show never opens the desktop.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "guard/cover_window.h"
#include "guard/password_panel.h"
#include "guard/show_process.h"
#include "saver/settings/saver_settings.h"
#include "saver/show/exit_watch.h"
#include "saver/show/pointer_blanker.h"
#include "saver/utilities/session_lock.h"
#include "saver/utilities/window_stack.h"

namespace pgw {

// What the guard needs of the desktop, so tests can stand in for it.
struct GuardPlatform {
  PointerLayer& pointer;
  WindowStack& stack;  // whether other windows lie over the guard's
  SessionLock& sessionLock;
  std::function<std::int64_t()> now;  // milliseconds on a steady clock
  std::string saver;                  // Pagewheel.scr, run as the show; empty: no show
};

class Guard : public QObject {
 public:
  Guard(const SaverSettings& settings, GuardPlatform platform);
  ~Guard() override;

  // Covers the desktop, takes the keyboard and the pointer, and starts the show and the
  // exit rules.
  void Start();
  // Ends the show and the program (exit code 0).
  void End();
  bool Ending() const { return ending_; }
  CoverWindow& Cover() { return cover_; }
  PasswordPanel& Panel() { return *panel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Act(ExitAction action);
  void LockOrAskPassword();
  void OpenPanel();
  void ClosePanel();
  void CoverDesktop();
  // Every 250 ms, and at once when the server tells of trouble: the window mapped and on
  // top, the grabs held, the focus in the panel where it is open.
  void Keep();
  void TakeGrabs();
  void ReleaseGrabs();

  const SaverSettings& settings_;
  GuardPlatform platform_;
  CoverWindow cover_;
  ExitWatch exit_;
  PointerBlanker pointer_;
  PasswordPanel* panel_;  // in the cover window
  std::unique_ptr<ShowProcess> show_;
  bool grabsHeld_ = false;
  bool lockPending_ = false;
  // A locker took the lock request: it may take the keyboard, the pointer and the top.
  bool lockTaken_ = false;
  bool transitionPlaying_ = false;
  bool ending_ = false;
  QTimer keeper_;
};

}  // namespace pgw
