// One monitor's part of the show: a window covering the monitor (or the host's window,
// or the monitor's part of it) with the page area and the browser, and above it the
// capture box that transitions draw on and the clock, windows of their own.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "saver/effects/picture_box.h"
#include "saver/effects/random_source.h"
#include "saver/settings/saver_settings.h"
#include "saver/show/browser_geometry.h"
#include "saver/show/clock_face.h"
#include "saver/show/process_watch.h"
#include "saver/show/saved_copies.h"

namespace pgw {

// What a view tells the show.
class MonitorView;

struct ViewEvents {
  // A window event of the view: shown, hidden, activated, made anew.
  std::function<void(MonitorView&, QEvent::Type)> windowEvent;
  // The capture box went down after a change of entry: the new entry shows.
  std::function<void()> revealed;
  // The page's renderer ended after the entry had loaded: the next entry may come.
  std::function<void()> nextEntryWanted;
  // The browser came back after its renderer ended.
  std::function<void()> restarted;
  // The view's `entry` failed to load (no such file, no answer, an error from the server,
  // or an empty entry): the show passes it over. Nothing of it shows meanwhile.
  std::function<void(MonitorView&, int entry)> entryFailed;
};

class MonitorView : public QWidget {
 public:
  // `screen`: the monitor it covers; none for the one view in a framework's window.
  // `hosted`: it is drawn into a host's window, which takes its input; the host's
  // embedding puts its capture box and clock there too.
  // `copies`: the web entries' copies, kept as they load online and shown offline.
  MonitorView(const SaverSettings& settings, const std::string& appFolder,
              QWebEngineProfile* profile, SavedCopies& copies, QScreen* screen, bool hosted,
              ViewEvents events);

  QScreen* Screen() const { return screen_; }
  bool Hosted() const { return hosted_; }

  // Sizes the view to `area` (on the desktop, or in the host's window) and loads `entry`
  // (kNoEntry: only the background colour).
  void Load(QRect area, int entry);
  // Sizes the view and everything on it to `area`, the browser as at activation.
  void Fit(QRect area);
  void ShowEntry(int entry);
  int Entry() const { return entry_; }
  // The entries that failed to load one after the other, since one last loaded.
  int FailedInARow() const { return failedInARow_; }
  // Whether the entry asked for last waits on a renderer that does not answer.
  bool WaitsOnSilentRenderer() const;

  // Freezes the monitor's picture in the capture box and shows the box above the view;
  // the page area beneath repaints nothing until the box goes (HideCapture).
  void Capture();
  // Plays effect `code` on the capture box; `ended` once it has run out.
  void PlayTransition(std::int16_t code, RandomSource& random, std::function<bool()> showEnding,
                      std::function<void()> ended);
  // The capture box stays up until the entry asked for has loaded (or a second has
  // passed), then goes and `revealed` is told.
  void AwaitEntry();
  bool TransitionPlaying() const { return transitionPlaying_; }
  bool AwaitingEntry() const { return awaitingEntry_; }
  void HideCapture();
  void RevealBrowser();

  // The clock's panel at its place on this view, and its time.
  void SetUpClock();
  void TickClock(ClockTime now, std::string_view separator);
  // The clock shows while the view does, where it is on.
  void ShowClock(bool clockOn);

  QWidget& PageArea() { return *Picture1; }
  QWebEngineView& Browser() { return *WebBrowser1; }
  PictureBox& CaptureBox() { return *Picture2; }
  QWidget& KeyCatcher() { return *Text3; }
  // The view's windows above it: capture box and clock.
  std::vector<QWidget*> OverlayWidgets() const { return {Picture2, Frame2}; }
  // Stops the view's watches when the show ends.
  void Stop();

 protected:
  bool event(QEvent* event) override;

 private:
  void BuildControls(QWebEngineProfile* profile);
  void NavigateToBackgroundPage();
  void NavigateToEntry(int index);
  void SetBrowserGeometry(const BrowserRect& twips);
  void RevealEntry();
  void RendererWatchTick();
  void RendererEnded(bool byTheWatch);
  void EntryLoadingChanged(const QWebEngineLoadingInfo& info);
  void EntryLoaded();
  void EntryFailed();
  void PaintWatchTick();
  void SaveCopy();
  void CopySaveRequested(QWebEngineDownloadRequest* download);

  const SaverSettings& settings_;
  const std::string& appFolder_;
  SavedCopies& copies_;
  QPointer<QScreen> screen_;
  const bool hosted_;
  QRect area_;  // where the view lies
  ViewEvents events_;
  int entry_ = -1;
  bool stopped_ = false;
  bool transitionPlaying_ = false;
  bool awaitingEntry_ = false;  // the capture box waits for the next entry to load

  QWidget* Picture1 = nullptr;  // page area
  QWebEngineView* WebBrowser1 = nullptr;
  QWidget* cover_ = nullptr;       // the page area's colour over the browser until revealed
  QWidget* Text3 = nullptr;        // key catcher
  PictureBox* Picture2 = nullptr;  // capture box, a window above the view
  QFrame* Frame2 = nullptr;        // clock panel, a window above the page area
  QLabel* Label1 = nullptr;        // clock text
  QTimer captureHold_;             // ends the wait for the next entry
  QTimer rendererWatchTimer_;      // looks at the page's renderer
  QTimer restart_;                 // loads again after the renderer died
  QTimer answerWait_;              // the longest an entry's address may stay unanswered
  QTimer paintWatch_;              // asks whether the entry after a failed one has drawn
  QTimer uncover_;                 // then lifts the cover the failure left
  QElapsedTimer clock_;
  ProcessWatch rendererWatch_;
  RestartPause restartPause_;
  int question_ = 0;         // the last question put to the renderer
  int navigatedEntry_ = -1;  // the entry last asked for, and the last that loaded
  int loadedEntry_ = -1;
  bool entryLoading_ = false;  // the browser's page is an entry's, not the background
  bool pictureShown_ = false;  // the entry last asked for is a picture, on a page of its own
  int navigations_ = 0;        // entries asked for so far, which tells a late answer
  bool endedByTheWatch_ = false;
  bool browserRevealed_ = false;  // the show has revealed the browser (RevealBrowser)
  bool failedCover_ = false;      // the cover hides what a failed entry left
  int failedInARow_ = 0;
  qint64 paintWatchStarted_ = 0;
  std::string entryAddress_;  // the address of the entry last asked for, as copies know it
  // The copy being saved: the file the engine is to write, and the address it is of.
  struct CopyBeingSaved {
    std::string file;
    std::string address;
  };
  CopyBeingSaved copy_;
};

}  // namespace pgw
