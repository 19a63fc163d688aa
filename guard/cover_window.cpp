#include "guard/cover_window.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTimer>

#include "saver/texts.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

CoverWindow::CoverWindow(QColor background, std::function<void()> troubled)
    : troubled_(std::move(troubled)) {
  // The title by which a second start finds a show running.
  setWindowTitle(LocalText(texts::kShowCaption));
  setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                 Qt::WindowStaysOnTopHint);
  SetBackground(*this, background);
  showArea_ = new QWidget(this);
  showArea_->setObjectName(QStringLiteral("ShowArea"));
  SetBackground(*showArea_, background);
  // A window of its own, which the show's windows go into; what lies above it (the exit
  // bar, the password panel) are windows of their own too, above the show's.
  showArea_->setAttribute(Qt::WA_NativeWindow);
  qGuiApp->installNativeEventFilter(this);
}

CoverWindow::~CoverWindow() {
  qGuiApp->removeNativeEventFilter(this);
}

void CoverWindow::Cover(QRect desktop) {
  setGeometry(desktop);
  showArea_->setGeometry(rect());
  show();
  WatchVisibility();
  raise();
  activateWindow();
}

void CoverWindow::WatchVisibility() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  // Qt does not ask for visibility changes; the guard does, to hear of windows put over it.
  const xcb_window_t window = static_cast<xcb_window_t>(winId());
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr);
  if (attributes == nullptr) return;
  const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
  free(attributes);
  xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
}

bool CoverWindow::Reassert(bool covered) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || !isVisible()) return false;
  const xcb_window_t window = static_cast<xcb_window_t>(winId());
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr);
  const bool unmapped = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_UNMAPPED;
  free(attributes);
  if (!unmapped && !covered) return false;
  if (unmapped) xcb_map_window(connection, window);
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  xcb_flush(connection);
  return true;
}

bool CoverWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const xcb_window_t window = static_cast<xcb_window_t>(internalWinId());
  if (window == 0) return false;
  bool trouble = false;
  switch (event->response_type & ~0x80) {
    case XCB_UNMAP_NOTIFY:
      trouble = reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == window;
      break;
    case XCB_VISIBILITY_NOTIFY: {
      const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
      trouble = visibility->window == window && visibility->state != XCB_VISIBILITY_UNOBSCURED;
      break;
    }
    default:
      break;
  }
  // Put right once Qt has seen the event too.
  if (trouble) QTimer::singleShot(0, this, [this] { troubled_(); });
  return false;
}

}  // namespace pgw
