// The guard's window: over the whole desktop and every other window, in the show's
// background colour, so that nothing of the desktop shows while the guard runs, the show's
// own windows or not. The show draws into its show area, a window inside it; the exit bar
// and the password panel lie above that. Another client that unmaps or lowers it, or puts
// a window over it, has it back on top at once.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QWidget>
#include <functional>

namespace pgw {

class CoverWindow : public QWidget, public QAbstractNativeEventFilter {
 public:
  // `troubled`: the server says the window was unmapped or has a window over it.
  CoverWindow(QColor background, std::function<void()> troubled);
  ~CoverWindow() override;

  // Covers `desktop` (the root window's extent) and shows.
  void Cover(QRect desktop);
  // The window the show draws into.
  QWidget& ShowArea() { return *showArea_; }
  // Maps the window again where another client unmapped it, and puts it on top with the
  // keyboard's focus where it is not mapped or `covered`; whether it had to.
  bool Reassert(bool covered);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void WatchVisibility();

  QWidget* showArea_;
  std::function<void()> troubled_;
};

}  // namespace pgw
