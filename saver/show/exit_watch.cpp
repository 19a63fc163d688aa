#include "saver/show/exit_watch.h"

#include "saver/utilities/twips.h"

namespace pgw {
namespace {

constexpr int kPointerWatchMs = 300;
constexpr int kBarHidingMs = 1000;
// Where activation parks the pointer; the grace period swallows the jump.
constexpr ScreenPoint kParkedPointer{400, 300};

}  // namespace

ExitWatch::ExitWatch(ExitSettings settings, PointerLayer& pointer,
                     std::function<void(ExitAction)> act)
    : settings_(settings), mouse_(pointer), act_(std::move(act)), bar_(new ExitBar) {
  state_.CursorX = state_.PrevCursorX = static_cast<int>(mouse_.x());
  state_.CursorY = state_.PrevCursorY = static_cast<int>(mouse_.Y());
  pointerWatch_.setInterval(kPointerWatchMs);
  barHiding_.setInterval(kBarHidingMs);
  connect(&pointerWatch_, &QTimer::timeout, this, &ExitWatch::PointerTick);
  connect(&barHiding_, &QTimer::timeout, this, &ExitWatch::BarTick);
}

void ExitWatch::Activate() {
  mouse_.x(static_cast<float>(kParkedPointer.x));
  mouse_.Y(static_cast<float>(kParkedPointer.y));
  ActivateExitRules(state_);
  bar_->SlideTo(TwipsToPixels(state_.ExitBarLeft));
  pointerWatch_.start();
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

void ExitWatch::PointerTick() {
  const ExitAction action = PointerWatchTick(
      state_, settings_, {static_cast<int>(mouse_.x()), static_cast<int>(mouse_.Y())});
  bar_->SlideTo(TwipsToPixels(state_.ExitBarLeft));
  act_(action);
}

void ExitWatch::BarTick() {
  ExitBarTick(state_);
  bar_->SlideTo(TwipsToPixels(state_.ExitBarLeft));
}

}  // namespace pgw
