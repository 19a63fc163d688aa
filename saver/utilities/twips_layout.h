// The settings window's and the import tool's layouts are given in twips; these put
// controls at those places in pixels.
#pragma once

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>

#include "saver/utilities/twips.h"

namespace pgw {

// A place and size in twips: left, top, width, height.
struct TwipsRect {
  int left = 0, top = 0, width = 0, height = 0;
};

inline QRect PixelRect(TwipsRect twips) {
  return QRect(TwipsToPixels(twips.left), TwipsToPixels(twips.top), TwipsToPixels(twips.width),
               TwipsToPixels(twips.height));
}

inline QPoint PixelPoint(int left, int top) {
  return QPoint(TwipsToPixels(left), TwipsToPixels(top));
}

// A push button with its caption, at its place.
inline QPushButton* MakeButton(const QString& caption, QWidget* parent, TwipsRect twips) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(PixelRect(twips));
  return button;
}

// The layouts were drawn for a narrow 8-point face. The application's sans family at
// 8.25 points, semi-condensed, fits the captions into the boxes they give.
inline QFont PageFont() {
  QFont font = QApplication::font();
  font.setPointSizeF(8.25);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

// Names `control` and gives it its place and size.
template <typename Control>
Control* Place(Control* control, const char* name, TwipsRect twips) {
  control->setObjectName(QLatin1String(name));
  control->setGeometry(PixelRect(twips));
  return control;
}

// A label named `name`, as large as its text, its top left corner at (left, top) twips.
inline QLabel* PlaceAutoSized(QLabel* label, const char* name, int left, int top) {
  label->setObjectName(QLatin1String(name));
  label->move(PixelPoint(left, top));
  label->adjustSize();
  return label;
}

// A captioned frame at its place. Its accessible name is its own caption: left unset, a
// frame inside another one would be read out with the outer frame's caption.
inline QGroupBox* MakeFrame(const QString& name, const QString& caption, TwipsRect place,
                            QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  frame->setGeometry(PixelRect(place));
  frame->setAccessibleName(caption);
  return frame;
}

}  // namespace pgw
