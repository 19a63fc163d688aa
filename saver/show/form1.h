#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

#include "saver/effects/picture_box.h"
#include "saver/effects/random_source.h"
#include "saver/settings/saver_settings.h"
#include "saver/show/browser_geometry.h"
#include "saver/show/exit_rules.h"
#include "saver/show/renderer_watch.h"
#include "saver/show/rotation.h"
#include "saver/utilities/cmouse.h"
#include "saver/utilities/media_player_control.h"
#include "saver/utilities/session_lock.h"
#include "saver/utilities/window_stack.h"
#include "saver/utilities/x11_windows.h"

namespace pgw {

// The window of a screen saver framework (XScreenSaver) that hosts the show. The show
// draws into it and follows its size, and leaves ending, locking, the keyboard and the
// pointer to the framework.
struct ShowHost {
  unsigned long window;  // the X11 window to draw into
  X11Windows& windows;   // puts the show into it and reads its size
};

// What the show needs of the desktop, so tests can stand in for it.
struct ShowPlatform {
  PointerLayer& pointer;
  WindowStack& stack;  // whether other windows lie over the show
  SessionLock& sessionLock;
  RandomSource& random;
  MediaPlayerControl* player;  // the background music; none when it is off
  const ShowHost* host;        // none for a show on a screen of its own
};

// The show window: covers the screen with a browser that shows the entries one after
// another, changes them behind a transition effect, and ends by the exit rules.
class Form1 : public QWidget {
 public:
  Form1(SaverSettings& settings, std::string appFolder, ShowPlatform platform);
  ~Form1() override;

  // Puts an image of the whole screen into the capture box.
  void CaptureScreen();
  // Ends the show and the process.
  void EndShow();
  bool ShowEnding() const { return showEnding_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Hosted() const { return platform_.host != nullptr; }
  // The part of the screen the show covers: all of it, or the host's window.
  QRect ShowArea() const;
  void BuildControls();
  void EmbedInHost();
  void HostWatchTick();
  void LoadSetUp();
  void Activation();
  void FitToShowArea();
  void RotationTick();
  void ChangeEntry();
  void RevealEntry();
  void RevealTick();
  void GiveEntryItsFullTime();
  void ClockSetUp();
  void ClockTick();
  void ShowClockWhereFree();
  void PointerWatchTick();
  void ExitBarTick();
  void FocusKeeperTick();
  void GuardTick();
  void RendererWatchTick();
  void RendererEnded(bool byTheWatch);
  std::vector<unsigned long> OwnWindows() const;
  bool PageInput(QObject* watched, QEvent::Type type) const;
  void HandleExitInput();
  void Act(ExitAction action);
  void LockOrAskPassword();
  void OpenPasswordPanel();
  void ClosePasswordPanel();
  void PasswordChanged(const QString& text);
  void NavigateToBackgroundPage();
  void NavigateToEntry(int index);
  void SetBrowserGeometry(const BrowserRect& twips);
  void HideRequest();
  void ShowRequest();
  void Unload();

  SaverSettings& settings_;
  const std::string appFolder_;
  ShowPlatform platform_;
  CMouse mouse_;
  ExitSettings exitSettings_;
  ExitState exit_;
  RotationState rotation_;
  PointerDisplayCount pointerCount_;
  bool pointerBlanked_ = false;
  float ScreenWidthAtLoad = 0;
  bool showEnding_ = false;
  bool transitionPlaying_ = false;
  bool awaitingEntry_ = false;  // the capture box waits for the next entry to load
  bool lockPending_ = false;
  bool unloaded_ = false;
  bool inputHeld_ = false;  // the protected show holds the keyboard and the pointer
  std::string clockSeparator_;
  QSize hostSize_;

  QFrame* Frame1 = nullptr;        // exit bar
  QLabel* Image1 = nullptr;        // its CLOSE picture
  PictureBox* Picture2 = nullptr;  // capture box, a window above the show
  QWidget* Text3 = nullptr;        // key catcher
  QWidget* Picture1 = nullptr;     // page area
  QFrame* Frame2 = nullptr;        // clock panel, a window above the page area
  QLabel* Label1 = nullptr;        // clock text
  QFrame* Frame3 = nullptr;        // password panel
  QLineEdit* Text1 = nullptr;      // password box
  QWebEngineView* WebBrowser1 = nullptr;
  QTimer Timer1;               // rotation
  QTimer Timer2;               // pointer watch
  QTimer Timer3;               // exit-bar hiding
  QTimer Timer4;               // clock
  QTimer Timer5;               // focus and pointer keeper
  QTimer Timer6;               // browser reveal
  QTimer captureHold_;         // ends the wait for the next entry
  QTimer hostWatch_;           // follows the size of the host's window
  QTimer guard_;               // keeps the protected show's grabs and its place on top
  QTimer rendererWatchTimer_;  // looks at the page's renderer
  QTimer restart_;             // loads again after the renderer died
  QElapsedTimer clock_;
  RendererWatch rendererWatch_;
  RestartPause restartPause_;
  int question_ = 0;         // the last question put to the renderer
  int navigatedEntry_ = -1;  // the entry last asked for, and the last that loaded
  int loadedEntry_ = -1;
  bool entryLoading_ = false;  // the browser's page is an entry's, not the background
  bool endedByTheWatch_ = false;
};

}  // namespace pgw
