// The colours of controls, set through their palettes: for the show, the settings window
// and the launcher alike.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace pgw {

// The colour a widget's text is drawn in.
inline void SetTextColour(QWidget& widget, QColor colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, colour);
  widget.setPalette(palette);
}

// A widget filled with one colour behind its contents.
inline void SetBackground(QWidget& widget, QColor colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace pgw
