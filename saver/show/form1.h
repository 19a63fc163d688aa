#pragma once

#include <QObject>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "saver/effects/random_source.h"
#include "saver/settings/saver_settings.h"
#include "saver/show/exit_watch.h"
#include "saver/show/host_embedding.h"
#include "saver/show/monitor_view.h"
#include "saver/show/pointer_blanker.h"
#include "saver/show/rotation.h"
#include "saver/show/saved_copies.h"
#include "saver/utilities/media_player_control.h"

class QWebEngineProfile;

namespace pgw {

// What the show needs of the desktop, so tests can stand in for it.
struct ShowPlatform {
  PointerLayer& pointer;
  RandomSource& random;
  MediaPlayerControl* player;  // the background music; none when it is off
  const ShowHost* host;        // none for a show on monitors of its own
};

// The show: one view on each monitor (or one in a screen saver framework's window) showing
// the entries one after another, changed behind a transition effect, with the clock and
// the music. On monitors of its own it ends by the exit rules; in a host's window (a
// framework's, or the guard's that covers a protected desktop) it only draws, and the host
// ends it. A password-protected show always runs in a host's window.
class Form1 : public QObject {
 public:
  Form1(SaverSettings& settings, std::string appFolder, ShowPlatform platform);
  ~Form1() override;

  // Puts the views on the screen: each full screen on its monitor, the primary monitor's
  // first and active, the others as it is activated; or into the host's window.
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
  // In the guard's window, which covers the desktop: a view on every monitor.
  bool Guarded() const { return Hosted() && platform_.host->guard != nullptr; }
  bool OneHostedView() const { return Hosted() && !Guarded(); }
  void Embed(MonitorView& view);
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
  // Changes every monitor's entry behind its frozen screen, which stays until the entry shows.
  void ChangeEntriesBehindTheBoxes();
  void EntryRevealed();
  void EntryFailed(MonitorView& view, int entry);
  void RevealTick();
  void GiveEntryItsFullTime();
  void ClockSetUp();
  void ClockTick();
  void ShowClocks();
  void FocusKeeperTick();
  MonitorView* ViewOf(const QObject* object) const;
  void Act(ExitAction action);
  void TellTransition(bool playing);
  void Unload();

  SaverSettings& settings_;
  const std::string appFolder_;
  ShowPlatform platform_;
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
  bool forwardingKey_ = false;  // a key on its way to the password box
  std::string clockSeparator_;

  QWebEngineProfile* profile_ = nullptr;  // the pages' profile, shared by the views
  SavedCopies copies_;                    // the web entries' copies for working offline
  std::vector<std::unique_ptr<MonitorView>> views_;
  std::unique_ptr<HostEmbedding> host_;
  // The pointer watch and the exit bar (in the view at the desktop's left edge); none in a
  // host's window.
  std::unique_ptr<ExitWatch> exit_;
  QTimer Timer1;  // rotation
  QTimer Timer4;  // clock
  QTimer Timer5;  // focus and pointer keeper
  QTimer Timer6;  // browser reveal
};

}  // namespace pgw
