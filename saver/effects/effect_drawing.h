// Drawing the steps of an effect plan with QPainter: twips become pixels, pens are round
// and as wide as the step asks, and nothing is smoothed, so the background colour comes
// out exact.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <optional>
#include <string_view>
#include <vector>

#include "saver/effects/effect_plan.h"

namespace pgw {

struct EffectColors {
  std::optional<QColor> fill;  // the background colour
  QColor fore;                 // the box's fore colour
};

// Draws the primitives of `step` in order; a primitive whose colour is missing is left out.
void DrawStep(QPainter& painter, const EffectStep& step, const EffectColors& colors);

// The pixels a step paints entirely (the inside of its filled boxes), where its colour is
// there to paint with.
QRegion StepCoverage(const EffectStep& step, const EffectColors& colors);

// Draws steps one by one onto a picture, each only where it can change something: what
// the effect has painted entirely so far does not change again, since every step paints
// in the same colour. The picture ends as DrawStep would leave it.
class StepCanvas {
 public:
  StepCanvas(QImage& picture, const EffectColors& colors) : picture_(picture), colors_(colors) {}

  // Draws `step` and returns the pixels it may have changed, to be shown anew.
  QRegion Draw(const EffectStep& step);

 private:
  // A disc around a circle's centre that the effect has painted entirely, as growing
  // circles do, ring by ring.
  struct PaintedDisc {
    QPointF centre;
    double radius;
  };
  QRegion Region(const Primitive& p);

  QImage& picture_;
  EffectColors colors_;
  // Kept while it stays a handful of rectangles.
  QRegion painted_;
  bool trackPainted_ = true;
  std::vector<PaintedDisc> discs_;
};

// Plays a whole plan onto `image` at once, without pauses. Returns the number of steps.
int DrawWholePlan(QImage& image, EffectPlan& plan, EffectColors colors);

}  // namespace pgw
