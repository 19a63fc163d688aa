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

  // Puts the bar into `window` at the left edge of `area` (the part of the window that
  // covers the monitor at the desktop's left edge), as tall as the area, the picture
  // centred on its height; where it was slid to stays.
  void PlaceIn(QWidget& window, QRect area);
  // Slides the bar to `left` pixels from the area's edge: out of sight or in.
  void SlideTo(int left);
  // Whether a click at `global` (a place on the desktop) falls on the bar.
  bool Holds(QPoint global) const;

 private:
  QLabel* Image1 = nullptr;  // the CLOSE picture
  QRect area_;
  int left_;
};

}  // namespace pgw
