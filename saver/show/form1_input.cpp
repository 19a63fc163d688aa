// The show's exit rules across the whole desktop: the pointer watch, the exit bar, keys
// and clicks, the lock and the password panel, and the protected show's grabs.
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "saver/show/form1.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/twips.h"

namespace pgw {

void Form1::PointerWatchTick() {
  Act(pgw::PointerWatchTick(exit_, exitSettings_,
                            {static_cast<int>(mouse_.x()), static_cast<int>(mouse_.Y())}));
  Frame1->SlideTo(TwipsToPixels(exit_.ExitBarLeft));
}

void Form1::ExitBarTick() {
  pgw::ExitBarTick(exit_);
  Frame1->SlideTo(TwipsToPixels(exit_.ExitBarLeft));
}

void Form1::FocusKeeperTick() {
  if (settings_.HideMouse) pointer_.HideRequest();
  MonitorView& view = *views_.front();
  if (Frame3->isVisible()) {
    Frame3->Box().setFocus();
    pointer_.ShowRequest();
  } else if (settings_.Exit == ExitMode::ByBar) {
    view.Browser().setFocus();
  } else {
    view.KeyCatcher().setFocus();
  }
}

void Form1::GuardTick() {
  MonitorView& view = *views_.front();
  // While a locker the show woke may lock the session, the show leaves it the keyboard,
  // the pointer and the top of the screen.
  if (showEnding_ || inputLent_ || view.windowHandle() == nullptr) return;
  // A program that holds the keyboard or the pointer as the show starts would get every
  // key typed into the password panel: the show takes both the moment it lets go, and
  // until then keeps asking. Held once, they stay the show's while it is on the screen.
  // The primary monitor's view holds them; keys reach the password panel wherever it is.
  if (!inputHeld_) {
    inputHeld_ = view.windowHandle()->setKeyboardGrabEnabled(true) &&
                 view.windowHandle()->setMouseGrabEnabled(true);
  }
  for (auto& each : views_) {
    if (!each->isVisible()) continue;
    if (platform_.stack.Covered(each->winId(), each->OverlayWindows())) {
      each->raise();
      each->RaiseOverlays();
    }
  }
}

bool Form1::PageInput(QObject* watched, QEvent::Type type) const {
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
    case QEvent::Drop: {
      MonitorView* view = ViewOf(watched);
      return view != nullptr && view->Browser().isAncestorOf(static_cast<const QWidget*>(watched));
    }
    default:
      return false;
  }
}

void Form1::HandleExitInput() {
  exit_.PasswordPanelVisible = Frame3->isVisible();
  Act(pgw::HandleExitInput(exit_, exitSettings_));
}

void Form1::Act(ExitAction action) {
  switch (action) {
    case ExitAction::None:
      break;
    case ExitAction::EndShow:
      EndShow();
      break;
    case ExitAction::LockOrAskPassword:
      LockOrAskPassword();
      break;
    case ExitAction::FocusPasswordBox:
      Frame3->Box().setFocus();
      break;
  }
}

void Form1::LockOrAskPassword() {
  if (lockPending_) return;
  lockPending_ = true;
  platform_.sessionLock.Lock({
      // The locker that took the request cannot lock while the show holds the keyboard
      // and the pointer.
      .taken =
          [this] {
            inputLent_ = true;
            LetGoOfInput();
          },
      // It did not lock: the show takes them back at once.
      .notHeld =
          [this] {
            inputLent_ = false;
            GuardTick();
          },
      .done =
          [this](bool locked) {
            lockPending_ = false;
            inputLent_ = false;
            // Without a session lock the show's own password panel is the way out.
            if (locked) {
              EndShow();
            } else {
              OpenPasswordPanel();
            }
          },
  });
}

void Form1::LetGoOfInput() {
  inputHeld_ = false;
  MonitorView& view = *views_.front();
  if (view.windowHandle() != nullptr) {
    view.windowHandle()->setKeyboardGrabEnabled(false);
    view.windowHandle()->setMouseGrabEnabled(false);
  }
}

void Form1::OpenPasswordPanel() {
  // The panel opens on the monitor that holds the pointer, where the user looks.
  const QPoint pointer(static_cast<int>(mouse_.x()), static_cast<int>(mouse_.Y()));
  MonitorView* view = views_.front().get();
  for (auto& each : views_) {
    if (each->geometry().contains(pointer)) view = each.get();
  }
  Frame3->OpenIn(view->PageArea());
  if (view->isWindow() && !view->isActiveWindow()) view->activateWindow();
  exit_.PasswordPanelVisible = true;
  ShowClockWhereFree();
}

void Form1::ClosePasswordPanel() {
  Frame3->hide();
  exit_.PasswordPanelVisible = false;
  views_.front()->PageArea().setFocus();
  if (settings_.HideMouse) pointer_.HideRequest();
  ShowClockWhereFree();
}

void Form1::PasswordChanged(const QString& text) {
  if (LocalBytes(text) == settings_.Password) {
    EndShow();
  }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // Inside a host's window, input belongs to the host.
  if (Hosted()) return QObject::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  // When moves and keys end the show, a key counts wherever the focus is (the key
  // catcher, the page, the page area), except in the open password panel.
  if (type == QEvent::KeyPress && watched->isWidgetType() && settings_.Exit != ExitMode::ByBar &&
      !Frame3->isVisible()) {
    HandleExitInput();
    return true;
  }
  // With the panel open, a key that reaches another of the show's windows (the one
  // holding the keyboard) is the panel's. A key the box leaves alone (Shift, an arrow,
  // Return) travels up from the box to the page area: there it ends, never to be sent
  // back to the box.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && Frame3->isVisible() &&
      !Frame3->Holds(watched) && ViewOf(watched) != nullptr) {
    if (!forwardingKey_) {
      forwardingKey_ = true;
      QCoreApplication::sendEvent(&Frame3->Box(), event);
      forwardingKey_ = false;
    }
    return true;
  }
  MonitorView* view = ViewOf(watched);
  if (view != nullptr && (watched == &view->KeyCatcher() || watched == &view->PageArea()) &&
      type == QEvent::KeyPress) {
    HandleExitInput();
    return true;
  }
  // A click on the exit bar, wherever the pointer's events go while the show holds it.
  if (type == QEvent::MouseButtonRelease && view != nullptr &&
      Frame1->Holds(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
    Act(ExitBarClick(exitSettings_));
    return true;
  }
  // While the capture boxes are up, a click anywhere on the show but the exit bar lands on
  // a box.
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      view != nullptr && transitionPlaying_ &&
      !Frame1->Holds(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
    HandleExitInput();
    return true;
  }
  // A guarded show is no way into the machine: its pages take no clicks and no keys, so
  // a link, a form or a listed folder cannot be followed.
  if (settings_.PasswordProtection && PageInput(watched, type)) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace pgw
