#pragma once

#include <QObject>
#include <functional>

namespace pgw {

class X11Windows;

// What locking the session tells its caller as it goes. Every member is set.
struct LockProgress {
  // A way to lock took the request: the locker it woke may now want the keyboard and the
  // pointer.
  std::function<void()> taken;
  // No locker showed that it holds the session after that request: the keyboard and the
  // pointer are the caller's again (the next way is tried next).
  std::function<void()> notHeld;
  // The end: whether a lock holds the session.
  std::function<void(bool locked)> done;
};

// Locks the desktop session, the way out of a protected show.
class SessionLock {
 public:
  virtual ~SessionLock() = default;
  // Starts locking; never blocks. Calls progress.taken/notHeld as each way goes, then done
  // once.
  virtual void Lock(LockProgress progress) = 0;
};

// The desktop's own locks, tried in turn until one holds: the freedesktop screen saver over
// D-Bus, then "loginctl lock-session", then "xdg-screensaver lock"; a way that cannot take
// the request (no session bus or no screen saver on it, no program on PATH) is passed over
// at once. A request taken is not yet a lock (loginctl says yes when no locker listens, a
// screen saver may only blank the screen): the lock counts once a locker is seen holding
// the session within a few seconds (`SessionHeld`), looked for as the lockers announce
// changes and a few times a second besides; the next way is tried when none is.
class DesktopSessionLock : public QObject, public SessionLock {
 public:
  // `windows` shows XScreenSaver's state on the display.
  explicit DesktopSessionLock(X11Windows& windows);
  void Lock(LockProgress progress) override;

 private:
  X11Windows& windows_;
};

}  // namespace pgw
