#pragma once

#include <QObject>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "saver/effects/random_source.h"
#include "saver/settings/saver_settings.h"
#include "saver/show/exit_bar.h"
#include "saver/show/exit_rules.h"
#include "saver/show/host_embedding.h"
#include "saver/show/monitor_view.h"
#include "saver/show/password_panel.h"
#include "saver/show/pointer_blanker.h"
#include "saver/show/rotation.h"
#include "saver/show/saved_copies.h"
#include "saver/utilities/cmouse.h"
#include "saver/utilities/media_player_control.h"
#include "saver/utilities/session_lock.h"
#include "saver/utilities/window_stack.h"

class QWebEngineProfile;

namespace pgw {

// What the show needs of the desktop, so tests can stand in for it.
struct ShowPlatform {
  PointerLayer& pointer;
  WindowStack& stack;  // whether other windows lie over the show
  SessionLock& sessionLock;
  RandomSource& random;
  MediaPlayerControl* player;  // the background music; none when it is off
  const ShowHost* host;        // none for a show on monitors of its own
};

// The show: one view on each monitor (or one in the host's window) showing the entries one
// after another, changed behind a transition effect; the exit rules, the lock and the
// music are the show's, across the whole desktop.
class Form1 : public QObject {
 public:
  Form1(SaverSettings& settings, std::string appFolder, ShowPlatform platform);
  ~Form1() override;

  // Puts the views on the screen: each full screen on its monitor, the primary monitor's
  // first and active, the others as it is activated; or the one view inside the host's
  // window.
  void Start();
  // Ends the show and the process.
  void EndShow();
  bool ShowEnding() const { return showEnding_; }
  // The views, the primary monitor's first, then the others from left to right.
  const std::vector<std::unique_ptr<MonitorView>>& Views() const { return views_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Hosted() const { return platform_.host != nullptr; }
  MonitorView& AddView(QScreen* screen);
  void ViewWindowEvent(MonitorView& view, QEvent::Type type);
  void ShowFullScreen(MonitorView& view, bool activate);
  void ShowOtherViews();
  void ScreenAdded(QScreen* screen);
  void ScreenRemoved(QScreen* screen);
  void PrimaryScreenChanged();
  void OrderViews();
  QRect AreaOf(const MonitorView& view) const;
  bool ShowsEntries(const MonitorView& view) const;
  void Activation();
  void FitToShowArea();
  void PlaceExitBar();
  void RotationTick();
  void ChangeEntry();
  void TransitionEnded();
  void EntryRevealed();
  void EntryFailed(MonitorView& view, int entry);
  void RevealTick();
  void GiveEntryItsFullTime();
  void ClockSetUp();
  void ClockTick();
  void ShowClockWhereFree();
  void PointerWatchTick();
  void ExitBarTick();
  void FocusKeeperTick();
  void GuardTick();
  MonitorView* ViewOf(const QObject* object) const;
  bool PageInput(QObject* watched, QEvent::Type type) const;
  void HandleExitInput();
  void Act(ExitAction action);
  void LockOrAskPassword();
  void LetGoOfInput();
  void OpenPasswordPanel();
  void ClosePasswordPanel();
  void PasswordChanged(const QString& text);
  void Unload();

  SaverSettings& settings_;
  const std::string appFolder_;
  ShowPlatform platform_;
  CMouse mouse_;
  ExitSettings exitSettings_;
  ExitState exit_;
  RotationState rotation_;
  PointerBlanker pointer_;
  bool started_ = false;
  bool showEnding_ = false;
  bool transitionPlaying_ = false;
  int transitionsLeft_ = 0;  // views whose effect still plays
  int revealsLeft_ = 0;      // views whose capture box waits for the next entry
  bool lockPending_ = false;
  bool unloaded_ = false;
  bool inputHeld_ = false;      // the protected show holds the keyboard and the pointer
  bool inputLent_ = false;      // a locker the show woke may take them, and the screen's top
  bool forwardingKey_ = false;  // a key on its way to the password box
  std::string clockSeparator_;

  QWebEngineProfile* profile_ = nullptr;  // the pages' profile, shared by the views
  SavedCopies copies_;                    // the web entries' copies for working offline
  std::vector<std::unique_ptr<MonitorView>> views_;
  std::unique_ptr<HostEmbedding> host_;
  ExitBar* Frame1 = nullptr;        // exit bar, in the view at the desktop's left edge
  PasswordPanel* Frame3 = nullptr;  // password panel, on the monitor with the pointer
  QTimer Timer1;                    // rotation
  QTimer Timer2;                    // pointer watch
  QTimer Timer3;                    // exit-bar hiding
  QTimer Timer4;                    // clock
  QTimer Timer5;                    // focus and pointer keeper
  QTimer Timer6;                    // browser reveal
  QTimer guard_;                    // keeps the protected show's grabs and its place on top
};

}  // namespace pgw
