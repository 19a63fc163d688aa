#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace pgw {

// Locks the desktop session, the way out of a protected show.
class SessionLock {
 public:
  virtual ~SessionLock() = default;
  // Starts locking; `done` gets whether a lock took effect. Never blocks.
  virtual void Lock(std::function<void(bool locked)> done) = 0;
};

// The desktop's own locks, tried in turn until one takes the request: the freedesktop
// screen saver over D-Bus, then "loginctl lock-session", then "xdg-screensaver lock".
// A request taken is not yet a lock (loginctl says yes when no locker listens): the lock
// counts only once a locker is seen holding the session within a few seconds, and the
// next way is tried when none is.
class DesktopSessionLock : public QObject, public SessionLock {
 public:
  // `lockedByXScreenSaver` tells whether XScreenSaver has locked the screen.
  explicit DesktopSessionLock(std::function<bool()> lockedByXScreenSaver);
  void Lock(std::function<void(bool locked)> done) override;

 private:
  void TryCommand(std::size_t index, std::function<void(bool)> done);
  // After a lock request: where it was `taken` and a locker is seen holding the session,
  // locked; otherwise the lock command at `command` is tried.
  void Next(bool taken, std::size_t command, std::function<void(bool)> done);
  // Looks for a locker holding the session, `looks` more times a quarter second apart.
  void Confirm(int looks, std::function<void(bool)> done);
  // Asks every place where a locker shows itself; `answer` gets whether one holds the
  // session.
  void AskHeld(std::function<void(bool held)> answer);

  std::function<bool()> lockedByXScreenSaver_;
};

}  // namespace pgw
