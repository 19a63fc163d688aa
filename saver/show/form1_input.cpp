// The show's way out on monitors of its own: keys, clicks and the exit bar by the exit
// rules, and the focus and the pointer as they want them. In a host's window the host
// ends the show, and under the guard the pages take no input at all.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "saver/show/form1.h"
#include "saver/show/guard_channel.h"

namespace pgw {
namespace {

// Input that a page would act on.
bool PageInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

QPoint GlobalPlaceOf(QEvent* event) {
  return static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
}

}  // namespace

void Form1::FocusKeeperTick() {
  if (settings_.HideMouse) pointer_.HideRequest();
  MonitorView& view = *views_.front();
  if (settings_.Exit == ExitMode::ByBar) {
    view.Browser().setFocus();
  } else {
    view.KeyCatcher().setFocus();
  }
}

void Form1::Act(ExitAction action) {
  // Without a password the rules end the show or do nothing: a protected show runs under
  // its guard, whose rules these are then.
  if (action == ExitAction::EndShow) EndShow();
}

void Form1::TellTransition(bool playing) {
  if (Guarded()) platform_.host->guard->TransitionPlaying(playing);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The guard's show is no way into the machine, whatever reaches it: its pages take no
  // clicks and no keys, so a link, a form or a listed folder cannot be followed.
  if (Guarded()) return PageInput(type) && ViewOf(watched) != nullptr;
  // When moves and keys end the show, a key counts wherever the focus is (the key
  // catcher, the page, the page area).
  if (type == QEvent::KeyPress && watched->isWidgetType() && settings_.Exit != ExitMode::ByBar) {
    exit_->Input();
    return true;
  }
  MonitorView* view = ViewOf(watched);
  // A click on the exit bar, wherever the pointer's events go.
  if (type == QEvent::MouseButtonRelease && view != nullptr && exit_->Click(GlobalPlaceOf(event))) {
    return true;
  }
  // While the capture boxes are up, a click anywhere on the show but the exit bar lands on
  // a box.
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      view != nullptr && transitionPlaying_ && !exit_->Bar().Holds(GlobalPlaceOf(event))) {
    exit_->Input();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace pgw
