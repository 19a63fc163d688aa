// The show's exit bar: a pale strip at the desktop's left edge with the word CLOSE; a
// click on it ends or locks the show.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPoint>

namespace pgw {

class ExitBar : public QFrame {
 public:
  ExitBar();

  // Puts the bar into `view`, the window that covers the desktop's left edge, at `left`
  // pixels from its edge and as tall as the view, the picture centred on its height.
  void PlaceIn(QWidget& view, int left);
  // Slides the bar to `left` pixels from the view's edge: out of sight or in.
  void SlideTo(int left);
  // Whether a click at `global` (a place on the desktop) falls on the bar.
  bool Holds(QPoint global) const;

 private:
  QLabel* Image1 = nullptr;  // the CLOSE picture
};

}  // namespace pgw
