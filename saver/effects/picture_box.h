#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "saver/effects/effect_plan.h"

namespace pgw {

// A borderless box that shows a picture at its top-left corner, white where it has none.
// The show's capture box is one: it holds the frozen screen that effects draw on.
class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void SetPicture(QImage picture);
  QImage& Picture() { return picture_; }

  // A widget of the window below that must stay in sight above the box: the box draws
  // it over the picture wherever it is, and follows its moves. Nothing for none.
  void KeepInSight(QWidget* widget);

  // Its place and size in its window, in twips; a box that is a window of its own lies
  // at (0, 0).
  EffectBox Box() const;

  // Colour of lines drawn in the fore colour; effects may change it.
  QColor ForeColor = Qt::black;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Where the widget kept in sight lies, in the box's coordinates.
  QRect PlaceOfKeptWidget() const;

  QImage picture_;
  QWidget* keptInSight_ = nullptr;
};

}  // namespace pgw
