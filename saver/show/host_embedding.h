// The show drawn into the window of a screen saver framework (XScreenSaver and the
// others), which runs one copy of the show per monitor.
#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "saver/utilities/x11_windows.h"

namespace pgw {

// The window of a screen saver framework that hosts the show. The show draws into it and
// follows its size, and leaves ending, locking, the keyboard and the pointer to the
// framework.
struct ShowHost {
  unsigned long window;  // the X11 window to draw into
  X11Windows& windows;   // puts the show into it and reads its size
};

// Keeps the show's window inside the host's: puts it there, with the window that lies
// above it (the capture box), follows the host window's size, and says when the host's
// window is gone.
class HostEmbedding : public QObject {
 public:
  HostEmbedding(const ShowHost& host, QWidget& window, QWidget& above,
                std::function<void()> resized, std::function<void()> gone);

  QSize Size() const { return size_; }
  // The host's window on the desktop; nothing when it is gone.
  std::optional<QRect> DesktopPlace() const { return host_.windows.DesktopPlaceOf(host_.window); }
  // Puts the show's window into the host's again, after Qt made it anew, and the window
  // above it after it.
  void Embed();

 private:
  void Watch();

  const ShowHost& host_;
  QWidget& window_;
  QWidget& above_;
  std::function<void()> resized_;
  std::function<void()> gone_;
  QSize size_;
  QTimer watch_;
};

}  // namespace pgw
