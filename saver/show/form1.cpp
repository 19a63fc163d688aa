#include "saver/show/form1.h"

#include <malloc.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTime>
#include <QWindow>
#include <iostream>
#include <utility>

#include "launcher/user_folders.h"
#include "saver/settings/app_files.h"
#include "saver/show/clock_panel.h"
#include "saver/show/monitor_plan.h"
#include "saver/show/silent_page.h"
#include "saver/show/start_music.h"

namespace pgw {
namespace {

// The most the copies of web entries kept for working offline take together.
constexpr std::uint64_t kSavedCopiesLimitBytes = 256ull << 20;

MonitorRect RectOf(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

Form1::Form1(SaverSettings& settings, std::string appFolder, ShowPlatform platform)
    : settings_(settings),
      appFolder_(std::move(appFolder)),
      platform_(platform),
      copies_(AppFile(UserCacheFolder(), texts::kUserFolderName), kSavedCopiesLimitBytes,
              std::cerr) {
  // The profile belongs to the show, so it outlives every view's page.
  profile_ = MakeShowProfile(this, settings_.WorkOffline,
                             PageReachLimits{HomeFolder(), settings_.SettingsPath});
  if (Hosted()) {
    host_ = std::make_unique<HostEmbedding>(
        *platform_.host, [this] { FitToShowArea(); }, [this] { EndShow(); });
  } else {
    // A hosted show has no way out of its own: the host ends it.
    exit_ = std::make_unique<ExitWatch>(ExitSettings{settings_.Exit, false}, platform_.pointer,
                                        [this](ExitAction action) { Act(action); });
  }
  if (OneHostedView()) {
    AddView(nullptr);
  } else {
    for (QScreen* screen : QGuiApplication::screens()) AddView(screen);
    OrderViews();
  }

  Timer1.setInterval(5000);
  Timer4.setInterval(1000);
  Timer5.setInterval(800);
  Timer6.setInterval(1000);
  // The focus keeper comes on whole seconds, with the program's other timers of a second:
  // one wake-up for all.
  Timer5.setTimerType(Qt::VeryCoarseTimer);
  connect(&Timer1, &QTimer::timeout, this, &Form1::RotationTick);
  connect(&Timer4, &QTimer::timeout, this, &Form1::ClockTick);
  connect(&Timer5, &QTimer::timeout, this, &Form1::FocusKeeperTick);
  connect(&Timer6, &QTimer::timeout, this, &Form1::RevealTick);

  if (!OneHostedView()) {
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::screenAdded, this, &Form1::ScreenAdded);
    connect(qApp, &QGuiApplication::screenRemoved, this, &Form1::ScreenRemoved);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &Form1::PrimaryScreenChanged);
  }
  if (!Hosted()) {
    PlaceExitBar();
    Timer5.start();
  }

  // The entries the views start with; a copy under a host starts where its monitor says.
  std::vector<int> first;
  if (OneHostedView()) {
    std::vector<MonitorRect> monitors;
    for (QScreen* screen : QGuiApplication::screens())
      monitors.push_back(RectOf(screen->geometry()));
    const int monitor = MonitorIndexOf(RectOf(host_->DesktopPlace().value_or(QRect())), monitors);
    first = {HostedFirstEntry(rotation_, settings_, platform_.random, monitor)};
  } else {
    first = FirstEntries(rotation_, settings_, platform_.random, static_cast<int>(views_.size()));
  }
  if (settings_.HideMouse && !Hosted()) pointer_.HideRequest();
  for (std::size_t i = 0; i < views_.size(); ++i) views_[i]->Load(AreaOf(*views_[i]), first[i]);
  if (settings_.ClockEnabled) ClockSetUp();
}

Form1::~Form1() {
  Unload();
}

void Form1::ViewWindowEvent(MonitorView& view, QEvent::Type type) {
  switch (type) {
    case QEvent::WindowActivate:
      // The show starts, and starts again, as its primary view is activated.
      if (!Hosted() && &view == views_.front().get()) Activation();
      break;
    case QEvent::Show:
      // The clock comes with the show, once the view's own window is up below it.
      QTimer::singleShot(0, this, &Form1::ShowClocks);
      // Inside a host's window the show is never activated: it starts as its primary
      // view shows.
      if (Hosted() && &view == views_.front().get())
        QTimer::singleShot(0, this, &Form1::Activation);
      break;
    case QEvent::Hide:
      ShowClocks();
      break;
    case QEvent::WinIdChange:
      // The window is made anew when the browser first needs an OpenGL surface: the new
      // one goes into the host's window too.
      if (host_) Embed(view);
      break;
    default:
      break;
  }
}

void Form1::Embed(MonitorView& view) {
  host_->Embed(view, view.OverlayWidgets());
}

void Form1::Activation() {
  if (showEnding_) return;
  if (exit_) exit_->Activate();
  if (!OneHostedView()) ShowOtherViews();
  FitToShowArea();
  const std::int64_t interval = RotationIntervalMs(settings_.WithholdSeconds);
  Timer1.setInterval(static_cast<int>(interval));
  if (!settings_.Pages.At(1).empty() && interval > 0) Timer1.start();
  if (settings_.MusicEnabled && platform_.player != nullptr)
    StartMusic(*platform_.player, settings_);
  if (settings_.HideMouse && !Hosted()) pointer_.HideRequest();
  Timer6.start();
}

void Form1::FitToShowArea() {
  for (auto& view : views_) view->Fit(AreaOf(*view));
  PlaceExitBar();
}

void Form1::ClockSetUp() {
  Timer4.start();
  clockSeparator_ = TimeSeparator();
  for (auto& view : views_) {
    if (ShowsEntries(*view)) view->SetUpClock();
  }
  ShowClocks();
}

void Form1::ClockTick() {
  const QTime now = QTime::currentTime();
  for (auto& view : views_) {
    if (ShowsEntries(*view)) {
      view->TickClock({now.hour(), now.minute(), now.second()}, clockSeparator_);
    }
  }
  ShowClocks();
}

void Form1::ShowClocks() {
  for (auto& view : views_) view->ShowClock(settings_.ClockEnabled && ShowsEntries(*view));
}

void Form1::RevealTick() {
  for (auto& view : views_) view->RevealBrowser();
  Timer6.stop();
  GiveEntryItsFullTime();
}

// The withhold time counts from the moment an entry can be seen, not from the tick that
// asked for it: otherwise the time the reveal delay, an effect and the loading behind the
// capture box take would be cut from the entry's own time, down to nothing on a slow
// machine, where an entry could go unseen.
void Form1::GiveEntryItsFullTime() {
  if (Timer1.isActive()) Timer1.start();
}

void Form1::RotationTick() {
  // A tick that comes while a transition still plays is skipped, as is one that comes
  // while an entry asked for last waits on a renderer that does not answer: the watch
  // ends that renderer, and the entry then gets its turn.
  if (transitionPlaying_ || showEnding_) return;
  for (auto& view : views_) {
    if (view->WaitsOnSilentRenderer()) return;
  }
  if (settings_.Pages.Count() == 1) {
    for (auto& view : views_) view->HideCapture();
    return;
  }
  const std::int16_t code = TransitionForTick(settings_.EffectCode, platform_.random);
  // Every monitor that shows entries is frozen first, then all their effects start.
  std::vector<MonitorView*> playing;
  for (auto& view : views_) {
    if (ShowsEntries(*view)) playing.push_back(view.get());
  }
  // The entries stay beneath the boxes as they are until the effects end, and the next
  // ones load only then: a page loaded beneath meanwhile would be one more page for the
  // web engine to load and draw, which nobody sees.
  for (MonitorView* view : playing) view->Capture();
  transitionPlaying_ = true;
  TellTransition(true);
  if (code < 0) {
    // Without an effect the entries change at once, behind the frozen screens all the
    // same: what an entry that fails leaves (the engine's error page) is never seen.
    ChangeEntriesBehindTheBoxes();
    return;
  }
  transitionsLeft_ = static_cast<int>(playing.size());
  for (MonitorView* view : playing) {
    view->PlayTransition(
        code, platform_.random, [this] { return showEnding_; }, [this] { TransitionEnded(); });
  }
}

void Form1::TransitionEnded() {
  if (showEnding_ || --transitionsLeft_ > 0) return;
  // The last effect has run out: every monitor changes its entry.
  ChangeEntriesBehindTheBoxes();
}

void Form1::ChangeEntriesBehindTheBoxes() {
  ChangeEntry();
  revealsLeft_ = 0;
  for (auto& view : views_) {
    if (!ShowsEntries(*view)) continue;
    ++revealsLeft_;
    view->AwaitEntry();
  }
}

void Form1::ChangeEntry() {
  std::vector<int> entries =
      NextEntries(rotation_, settings_, platform_.random, static_cast<int>(views_.size()));
  if (settings_.Monitors == MonitorMode::Each) {
    std::vector<int> shown;
    for (const auto& view : views_) shown.push_back(view->Entry());
    PassOnWhereNothingChanges(entries, shown);
  }
  for (std::size_t i = 0; i < views_.size(); ++i) {
    // A monitor that shows only the background keeps the page it has.
    if (entries[i] == kNoEntry && views_[i]->Entry() == kNoEntry) continue;
    views_[i]->ShowEntry(entries[i]);
  }
}

// An entry that fails to load is passed over at once, without waiting out its time: the
// view takes the next entry by the rotation's rules (with Same, every view does). Once as
// many have failed in a row as the list holds, the view shows the background colour, and
// the next rotation tick tries again.
void Form1::EntryFailed(MonitorView& view, int entry) {
  // A view that has moved on since (a change of entry, or another view's pass-over with
  // Same) no longer shows the entry that failed.
  if (showEnding_ || view.Entry() != entry) return;
  const int next =
      PassOverEntry(rotation_, settings_, platform_.random, view.FailedInARow()).value_or(kNoEntry);
  if (settings_.Monitors != MonitorMode::Same) {
    view.ShowEntry(next);
    return;
  }
  for (auto& each : views_) {
    if (ShowsEntries(*each)) each->ShowEntry(next);
  }
}

void Form1::EntryRevealed() {
  if (--revealsLeft_ > 0) return;
  transitionPlaying_ = false;
  TellTransition(false);
  GiveEntryItsFullTime();
  // A change of entry has the web view copy and upload screen-sized frames, each freed
  // soon after; the heap keeps what they freed for later and would grow from one change
  // to the next. Once the entries show, that memory goes back to the system.
  malloc_trim(0);
}

void Form1::EndShow() {
  if (showEnding_) return;
  showEnding_ = true;
  Timer1.stop();
  if (exit_) exit_->Stop();
  Timer4.stop();
  for (auto& view : views_) {
    view->Stop();
    view->hide();
  }
  Unload();
  QCoreApplication::exit(0);
}

void Form1::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  for (auto& view : views_) view->Stop();
  qApp->removeEventFilter(this);
  pointer_.ShowRequest();
}

}  // namespace pgw
