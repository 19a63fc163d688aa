// The exit rules at work on the desktop: the pointer watch every 300 ms, the exit bar's
// hiding every second, and the bar itself. Both the show (without a password) and the
// guard (with one) end or unlock by them. The watch asks the X server where the pointer
// is only after the program saw it move (its windows cover the screen), and once the
// grace period is over and the pointer rests, it looks every three seconds only (for a
// move over another program's window) until the program sees a move: a show runs for
// hours, and each tick wakes the program, each question the X server too.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

#include "saver/show/exit_bar.h"
#include "saver/show/exit_rules.h"
#include "saver/utilities/cmouse.h"

namespace pgw {

class ExitWatch : public QObject {
 public:
  // What the rules decide goes to `act`.
  ExitWatch(ExitSettings settings, PointerLayer& pointer, std::function<void(ExitAction)> act);

  // The show is activated: the pointer is parked at (400, 300), a new grace period starts
  // and the bar leaves view; the watch runs from now on.
  void Activate();
  void Stop();
  // A key, or a click on the frozen picture of a transition.
  void Input();
  // A click at `global` (a place on the desktop): on the bar, the bar's way out. Whether
  // it fell on the bar.
  bool Click(QPoint global);
  // While the password panel is open the rules keep the focus in it and end nothing.
  void SetPanelOpen(bool open) { state_.PasswordPanelVisible = open; }
  bool PanelOpen() const { return state_.PasswordPanelVisible; }
  // The bar, to be put at the desktop's left edge (ExitBar::PlaceIn), and the pointer as
  // the last tick saw it.
  ExitBar& Bar() { return *bar_; }
  ScreenPoint Pointer() const { return {state_.CursorX, state_.CursorY}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PointerTick();
  // Ticks every 300 ms, or every few seconds while the pointer rests.
  void WatchQuickly(bool quickly);
  void BarTick();

  ExitSettings settings_;
  PointerLayer& pointer_;
  CMouse mouse_;
  ScreenPoint pointerSeen_{};
  bool pointerMoved_ = true;  // a move seen since the last tick
  bool resting_ = false;      // the watch ticks slowly
  std::function<void(ExitAction)> act_;
  ExitState state_;
  ExitBar* bar_;         // belongs to the window it is put in
  QTimer pointerWatch_;  // every 300 ms, or 3 s at rest
  QTimer barHiding_;     // every second
};

}  // namespace pgw
