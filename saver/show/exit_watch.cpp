#include "saver/show/exit_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

#include "saver/utilities/twips.h"

namespace pgw {
namespace {

constexpr int kPointerWatchMs = 300;
// How often the watch looks while the pointer rests: for a move over another program's
// window, which the program does not see.
constexpr int kRestingWatchMs = 3000;
constexpr int kBarHidingMs = 1000;
// Where activation parks the pointer; the grace period swallows the jump.
constexpr ScreenPoint kParkedPointer{400, 300};

}  // namespace

ExitWatch::ExitWatch(ExitSettings settings, PointerLayer& pointer,
                     std::function<void(ExitAction)> act)
    : settings_(settings),
      pointer_(pointer),
      mouse_(pointer),
      act_(std::move(act)),
      bar_(new ExitBar) {
  state_.CursorX = state_.PrevCursorX = static_cast<int>(mouse_.x());
  state_.CursorY = state_.PrevCursorY = static_cast<int>(mouse_.Y());
  barHiding_.setInterval(kBarHidingMs);
  connect(&pointerWatch_, &QTimer::timeout, this, &ExitWatch::PointerTick);
  connect(&barHiding_, &QTimer::timeout, this, &ExitWatch::BarTick);
  // The bar's hiding comes on whole seconds, with the program's other timers of a second:
  // one wake-up for all.
  barHiding_.setTimerType(Qt::VeryCoarseTimer);
  qApp->installEventFilter(this);
}

bool ExitWatch::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Enter:
    case QEvent::Leave:
      pointerMoved_ = true;
      if (resting_ && pointerWatch_.isActive()) WatchQuickly(true);
      break;
    default:
      break;
  }
  return false;
}

void ExitWatch::Activate() {
  mouse_.x(static_cast<float>(kParkedPointer.x));
  mouse_.Y(static_cast<float>(kParkedPointer.y));
  ActivateExitRules(state_);
  pointerMoved_ = true;  // parked
  bar_->SlideTo(TwipsToPixels(state_.ExitBarLeft));
  WatchQuickly(true);
  barHiding_.start();
}

void ExitWatch::Stop() {
  pointerWatch_.stop();
  barHiding_.stop();
}

void ExitWatch::Input() {
  act_(HandleExitInput(state_, settings_));
}

bool ExitWatch::Click(QPoint global) {
  if (!bar_->Holds(global)) return false;
  act_(ExitBarClick(settings_));
  return true;
}

void ExitWatch::WatchQuickly(bool quickly) {
  resting_ = !quickly;
  // At rest on whole seconds, with the program's other timers: no wake-up of its own.
  pointerWatch_.setTimerType(quickly ? Qt::CoarseTimer : Qt::VeryCoarseTimer);
  pointerWatch_.start(quickly ? kPointerWatchMs : kRestingWatchMs);
}

void ExitWatch::PointerTick() {
  const bool moved = std::exchange(pointerMoved_, false);
  if (moved || resting_) pointerSeen_ = pointer_.Position();
  const ExitAction action = PointerWatchTick(state_, settings_, pointerSeen_);
  // Ticks that change nothing come only every few seconds, until the program sees a move.
  const bool rest = !moved && TicksRestWithThePointer(state_);
  if (rest != resting_) WatchQuickly(!rest);
  bar_->SlideTo(TwipsToPixels(state_.ExitBarLeft));
  act_(action);
}

void ExitWatch::BarTick() {
  ExitBarTick(state_);
  bar_->SlideTo(TwipsToPixels(state_.ExitBarLeft));
}

}  // namespace pgw
