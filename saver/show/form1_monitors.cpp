// The show's views, one for each monitor: made, shown full screen, ordered, and followed as
// monitors come and go.
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "saver/show/form1.h"
#include "saver/show/monitor_plan.h"

namespace pgw {
namespace {

// The longest the other monitors wait for the primary monitor's view to be activated.
constexpr int kOtherViewsLatestMs = 1000;

}  // namespace

MonitorView& Form1::AddView(QScreen* screen) {
  auto view = std::make_unique<MonitorView>(
      settings_, appFolder_, profile_, copies_, screen, Hosted(),
      ViewEvents{
          .windowEvent = [this](MonitorView& view,
                                QEvent::Type type) { ViewWindowEvent(view, type); },
          .revealed = [this] { EntryRevealed(); },
          .nextEntryWanted = [this] { ChangeEntry(); },
          .restarted =
              [this] {
                // The browser comes back as at the start, and the entry's time counts
                // from then.
                GiveEntryItsFullTime();
                Timer6.start();
              },
          .entryFailed = [this](MonitorView& view, int entry) { EntryFailed(view, entry); }});
  MonitorView* added = view.get();
  if (screen != nullptr) {
    connect(screen, &QScreen::geometryChanged, this, [this, added] {
      if (!started_) return;
      added->Fit(AreaOf(*added));
      PlaceExitBar();
    });
  }
  views_.push_back(std::move(view));
  return *added;
}

void Form1::Start() {
  started_ = true;
  if (Hosted()) {
    // Into the host's window before they show, so that they never show anywhere else.
    for (auto& view : views_) {
      Embed(*view);
      view->show();
    }
    return;
  }
  // The primary monitor's view comes first, and the show's time runs from its activation:
  // the others, shown meanwhile, would each set up their window and browser before it is
  // activated, and delay every monitor's first entry. They come as it is activated, or
  // after a while at the latest, so that no monitor stays uncovered if it never is.
  ShowFullScreen(*views_.front(), true);
  QTimer::singleShot(kOtherViewsLatestMs, this, &Form1::ShowOtherViews);
}

void Form1::ShowOtherViews() {
  if (showEnding_) return;
  for (auto& view : views_) {
    if (!view->isVisible()) ShowFullScreen(*view, false);
  }
}

void Form1::ShowFullScreen(MonitorView& view, bool activate) {
  // A view shown without being activated asks the window manager to leave the keyboard
  // where it is. Qt takes the wish along as it makes the view's window, which comes with
  // the full-screen state below.
  view.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  // Full screen the freedesktop way, on the view's own monitor: the window manager puts
  // the view above every other window, its panels and docks included. (Qt's own
  // showFullScreen would activate every view.)
  view.setGeometry(AreaOf(view));
  view.setWindowState((view.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                      Qt::WindowFullScreen);
  view.show();
  view.raise();
  if (activate) view.activateWindow();
}

void Form1::ScreenAdded(QScreen* screen) {
  if (showEnding_) return;
  MonitorView& view = AddView(screen);
  std::vector<int> entries;
  if (settings_.Monitors == MonitorMode::Each) {
    entries = NextEntries(rotation_, settings_, platform_.random, 1);
  }
  const int entry = settings_.Monitors == MonitorMode::Each   ? entries.front()
                    : settings_.Monitors == MonitorMode::Same ? views_.front()->Entry()
                                                              : kNoEntry;
  view.Load(AreaOf(view), entry);
  OrderViews();
  if (!started_) return;
  view.Fit(AreaOf(view));
  if (settings_.ClockEnabled && ShowsEntries(view)) view.SetUpClock();
  if (Hosted()) {
    Embed(view);
    view.show();
  } else {
    // A monitor that comes later is covered without taking the keyboard from the others.
    ShowFullScreen(view, false);
  }
  view.RevealBrowser();
  PlaceExitBar();
}

void Form1::ScreenRemoved(QScreen* screen) {
  auto gone = std::find_if(views_.begin(), views_.end(),
                           [screen](const auto& view) { return view->Screen() == screen; });
  if (gone == views_.end() || views_.size() == 1) return;
  std::unique_ptr<MonitorView> view = std::move(*gone);
  views_.erase(gone);
  // The exit bar goes to a view that stays before its view goes.
  if (exit_ && exit_->Bar().parentWidget() == view.get()) {
    exit_->Bar().setParent(views_.front().get());
  }
  const bool wasPlaying = view->TransitionPlaying();
  const bool wasAwaiting = view->AwaitingEntry();
  view->Stop();
  view->hide();
  view.reset();
  OrderViews();
  PlaceExitBar();
  // A transition or a reveal that waited on the view waits no more.
  if (wasPlaying) TransitionEnded();
  if (wasAwaiting) EntryRevealed();
}

void Form1::PrimaryScreenChanged() {
  const int shown = views_.front()->Entry();
  OrderViews();
  // Only the primary monitor shows entries: they move with it.
  if (settings_.Monitors == MonitorMode::One && views_.front()->Entry() != shown) {
    for (auto& view : views_) view->ShowEntry(view == views_.front() ? shown : kNoEntry);
    ShowClocks();
  }
}

void Form1::OrderViews() {
  QScreen* primary = QGuiApplication::primaryScreen();
  std::stable_sort(views_.begin(), views_.end(), [primary](const auto& a, const auto& b) {
    const bool aPrimary = a->Screen() == primary;
    const bool bPrimary = b->Screen() == primary;
    if (aPrimary != bPrimary) return aPrimary;
    const QRect ga = a->Screen() ? a->Screen()->geometry() : QRect();
    const QRect gb = b->Screen() ? b->Screen()->geometry() : QRect();
    return std::pair(ga.x(), ga.y()) < std::pair(gb.x(), gb.y());
  });
}

QRect Form1::AreaOf(const MonitorView& view) const {
  if (OneHostedView()) return QRect(QPoint(), host_ ? host_->Size() : QSize());
  const QRect monitor = view.Screen() != nullptr ? view.Screen()->geometry() : QRect();
  // In the guard's window, the monitor's part of it.
  if (Guarded()) return monitor.translated(-host_->DesktopPlace().value_or(QRect()).topLeft());
  return monitor;
}

bool Form1::ShowsEntries(const MonitorView& view) const {
  return settings_.Monitors != MonitorMode::One || &view == views_.front().get();
}

void Form1::PlaceExitBar() {
  if (Hosted()) return;
  // The bar lies at the desktop's left edge: in the leftmost view, the highest of those.
  MonitorView* left = views_.front().get();
  for (auto& view : views_) {
    const QPoint place = view->geometry().topLeft();
    const QPoint best = left->geometry().topLeft();
    if (std::pair(place.x(), place.y()) < std::pair(best.x(), best.y())) left = view.get();
  }
  ExitBar& bar = exit_->Bar();
  for (auto& view : views_) view->CaptureBox().KeepInSight(view.get() == left ? &bar : nullptr);
  bar.PlaceIn(*left, left->rect());
}

MonitorView* Form1::ViewOf(const QObject* object) const {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  const QWidget* window = static_cast<const QWidget*>(object)->window();
  for (const auto& view : views_) {
    if (view.get() == window) return view.get();
  }
  return nullptr;
}

}  // namespace pgw
