#include "guard/guard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "saver/utilities/color_ref.h"

namespace pgw {
namespace {

constexpr int kKeepMs = 250;

}  // namespace

Guard::Guard(const SaverSettings& settings, GuardPlatform platform)
    : settings_(settings),
      platform_(std::move(platform)),
      cover_(ColorFromSetting(settings.BackColor).value_or(Qt::white), [this] { Keep(); }),
      exit_(ExitSettings{settings.Exit, settings.PasswordProtection}, platform_.pointer,
            [this](ExitAction action) { Act(action); }) {
  panel_ = new PasswordPanel(settings_.Password, platform_.now,
                             {.unlocked = [this] { End(); }, .escaped = [this] { ClosePanel(); }});
  // Both lie above the show's windows, as windows of their own in the guard's.
  panel_->setAttribute(Qt::WA_NativeWindow);
  panel_->setParent(&cover_);
  exit_.Bar().setAttribute(Qt::WA_NativeWindow);
  if (!platform_.saver.empty()) {
    show_ = std::make_unique<ShowProcess>(platform_.saver, cover_.ShowArea().winId(),
                                          [this](bool playing) { transitionPlaying_ = playing; });
  }
  connect(&keeper_, &QTimer::timeout, this, &Guard::Keep);
  for (QScreen* screen : QGuiApplication::screens()) {
    connect(screen, &QScreen::geometryChanged, this, &Guard::CoverDesktop);
  }
  connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &Guard::CoverDesktop);
    CoverDesktop();
  });
  connect(qApp, &QGuiApplication::screenRemoved, this, &Guard::CoverDesktop);
  qApp->installEventFilter(this);
}

Guard::~Guard() {
  qApp->removeEventFilter(this);
}

void Guard::Start() {
  if (settings_.HideMouse) pointer_.HideRequest();
  CoverDesktop();
  TakeGrabs();
  exit_.Activate();
  keeper_.start(kKeepMs);
  if (show_) show_->Start();
}

void Guard::End() {
  if (ending_) return;
  ending_ = true;
  keeper_.stop();
  exit_.Stop();
  ReleaseGrabs();
  cover_.hide();
  show_.reset();
  QCoreApplication::exit(0);
}

void Guard::CoverDesktop() {
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  cover_.Cover(desktop);
  // The exit bar at the desktop's left edge: on the leftmost monitor, the highest of those.
  QRect left;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    if (left.isNull() || std::pair(area.x(), area.y()) < std::pair(left.x(), left.y())) left = area;
  }
  exit_.Bar().PlaceIn(cover_, left.translated(-desktop.topLeft()));
  grabsHeld_ = false;
  Keep();
}

void Guard::Act(ExitAction action) {
  switch (action) {
    case ExitAction::None:
      break;
    case ExitAction::EndShow:
      End();
      break;
    case ExitAction::LockOrAskPassword:
      LockOrAskPassword();
      break;
    case ExitAction::FocusPasswordBox:
      panel_->Box().setFocus();
      break;
  }
}

void Guard::LockOrAskPassword() {
  // The panel answers at once; a session lock that takes over meanwhile ends the guard.
  OpenPanel();
  if (lockPending_) return;
  lockPending_ = true;
  platform_.sessionLock.Lock({
      .taken =
          [this] {
            // The locker takes the keyboard and the pointer, and comes above the guard.
            lockTaken_ = true;
            ReleaseGrabs();
          },
      .notHeld =
          [this] {
            lockTaken_ = false;
            Keep();
          },
      .done =
          [this](bool locked) {
            lockPending_ = false;
            lockTaken_ = false;
            if (locked) {
              End();
            } else {
              Keep();
            }
          },
  });
}

void Guard::OpenPanel() {
  // The panel opens on the monitor that holds the pointer, where the user looks.
  const ScreenPoint pointer = platform_.pointer.Position();
  QScreen* screen = QGuiApplication::screenAt(QPoint(pointer.x, pointer.y));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  panel_->OpenIn(cover_, screen->geometry().translated(-cover_.pos()));
  exit_.SetPanelOpen(true);
}

void Guard::ClosePanel() {
  panel_->Close();
  exit_.SetPanelOpen(false);
  cover_.setFocus();
}

void Guard::Keep() {
  if (ending_ || lockTaken_) return;
  const bool covered = platform_.stack.Covered(cover_.winId(), {});
  if (cover_.Reassert(covered)) grabsHeld_ = false;
  if (!grabsHeld_) TakeGrabs();
  if (exit_.PanelOpen() && !panel_->Box().hasFocus()) panel_->Box().setFocus();
}

void Guard::TakeGrabs() {
  QWindow* window = cover_.windowHandle();
  if (window == nullptr || lockTaken_) return;
  // A program that holds the keyboard or the pointer as the guard starts would get every
  // key typed into the password panel: the guard takes both the moment it lets go, and
  // keeps asking until then.
  grabsHeld_ = window->setKeyboardGrabEnabled(true) && window->setMouseGrabEnabled(true);
}

void Guard::ReleaseGrabs() {
  if (QWindow* window = cover_.windowHandle()) {
    window->setKeyboardGrabEnabled(false);
    window->setMouseGrabEnabled(false);
  }
  grabsHeld_ = false;
}

bool Guard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && watched->isWidgetType()) {
    // The panel's box takes its own keys.
    if (watched == &panel_->Box()) return false;
    // When moves and keys end the show, a key asks for the password (or keeps the focus
    // in the open panel); when only the exit bar does, keys do nothing.
    if (settings_.Exit != ExitMode::ByBar) {
      exit_.Input();
    } else if (exit_.PanelOpen()) {
      panel_->Box().setFocus();
    }
    return true;
  }
  if (!watched->isWidgetType()) return false;
  if (type == QEvent::MouseButtonRelease) {
    return exit_.Click(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
  }
  // While the show's transition plays, a click anywhere but on the exit bar lands on its
  // frozen picture.
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      transitionPlaying_ && !panel_->isAncestorOf(static_cast<QWidget*>(watched)) &&
      !exit_.Bar().Holds(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
    exit_.Input();
    return true;
  }
  return false;
}

}  // namespace pgw
