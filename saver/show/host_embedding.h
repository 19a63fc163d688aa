// The show drawn into a host's window: a screen saver framework's (XScreenSaver and the
// others run one copy of the show per monitor, each in a window of its own), or the
// guard's, which covers the whole desktop while a password protects it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "saver/utilities/x11_windows.h"

namespace pgw {

class GuardChannel;

// The window of the host. The show draws into it and follows its size, and leaves ending,
// locking, the keyboard and the pointer to the host.
struct ShowHost {
  unsigned long window;  // the X11 window to draw into
  X11Windows& windows;   // puts the show into it and reads its size
  // The guard's end of the show's channel, where the window is the guard's: it covers the
  // whole desktop from its top-left corner, and the show puts a view on every monitor into
  // it where the monitor lies. None for a framework's window, which holds one view.
  GuardChannel* guard = nullptr;
};

// Keeps the show's windows inside the host's: puts each view there with the windows that
// lie above it (its capture box, its clock), again whenever Qt makes one of them anew, and
// maps again a view that another client unmapped; follows the host window's size, and says
// when it is gone.
class HostEmbedding : public QObject {
 public:
  HostEmbedding(const ShowHost& host, std::function<void()> resized, std::function<void()> gone);

  QSize Size() const { return size_; }
  // The host's window on the desktop; nothing when it is gone.
  std::optional<QRect> DesktopPlace() const { return host_.windows.DesktopPlaceOf(host_.window); }
  // Puts `view`, then each of the windows `above` it, into the host's window where their
  // geometry places them in it.
  void Embed(QWidget& view, const std::vector<QWidget*>& above);

 private:
  void Watch();

  const ShowHost& host_;
  std::function<void()> resized_;
  std::function<void()> gone_;
  QSize size_;
  std::vector<QPointer<QWidget>> views_;
  QTimer watch_;
};

}  // namespace pgw
