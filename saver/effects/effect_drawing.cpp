#include "saver/effects/effect_drawing.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace pgw {
namespace {

double Pixels(double twips) {
  return twips / kTwipsPerPixel;
}

QRectF CornersInPixels(const Primitive& p) {
  return QRectF(QPointF(Pixels(p.x1), Pixels(p.y1)), QPointF(Pixels(p.x2), Pixels(p.y2)))
      .normalized();
}

// The pixels within `margin` of a circle's outline, in horizontal bands: in each band,
// the part between the inner and the outer circle, one box on either side of the centre
// or a single one where the band passes beyond the inner circle. A growing circle
// changes a ring at each step, while the box around it would be most of the screen.
QRegion RingRegion(QPointF centre, double radius, double margin) {
  constexpr int kBand = 16;
  const double outer = radius + margin;
  const double inner = radius - margin;
  // Bands from the top, each's boxes from the left: the order a region is made of.
  std::vector<QRect> boxes;
  const int bottom = static_cast<int>(std::ceil(centre.y() + outer));
  for (int top = static_cast<int>(std::floor(centre.y() - outer)); top < bottom; top += kBand) {
    const int end = std::min(top + kBand, bottom);
    const double toTop = top - centre.y();
    const double toEnd = end - centre.y();
    // The band's rows nearest to and farthest from the centre's row.
    const double nearest =
        toTop <= 0 && toEnd >= 0 ? 0 : std::min(std::abs(toTop), std::abs(toEnd));
    const double farthest = std::max(std::abs(toTop), std::abs(toEnd));
    if (nearest >= outer) continue;
    const double outerHalf = std::sqrt(outer * outer - nearest * nearest);
    const double innerHalf = inner > farthest ? std::sqrt(inner * inner - farthest * farthest) : 0;
    const int left = static_cast<int>(std::floor(centre.x() - outerHalf));
    const int right = static_cast<int>(std::ceil(centre.x() + outerHalf));
    const int leftEnd = static_cast<int>(std::ceil(centre.x() - innerHalf));
    const int rightStart = static_cast<int>(std::floor(centre.x() + innerHalf));
    if (rightStart - leftEnd <= 1) {
      boxes.emplace_back(QPoint(left, top), QPoint(right, end - 1));
    } else {
      boxes.emplace_back(QPoint(left, top), QPoint(leftEnd, end - 1));
      boxes.emplace_back(QPoint(rightStart, top), QPoint(right, end - 1));
    }
  }
  QRegion region;
  region.setRects(boxes.data(), static_cast<int>(boxes.size()));
  return region;
}

}  // namespace

void DrawStep(QPainter& painter, const EffectStep& step, const EffectColors& colors) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Primitive& p : step.primitives) {
    const std::optional<QColor> color = p.ink == Ink::Fill ? colors.fill : colors.fore;
    if (!color) continue;
    painter.setPen(QPen(*color, p.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (p.shape) {
      case Shape::FilledBox:
        painter.setBrush(*color);
        painter.drawRect(CornersInPixels(p));
        break;
      case Shape::Line:
        painter.drawLine(QPointF(Pixels(p.x1), Pixels(p.y1)), QPointF(Pixels(p.x2), Pixels(p.y2)));
        break;
      case Shape::Circle:
        painter.setBrush(Qt::NoBrush);
        if (p.x2 == 0) {
          // A circle without radius is the round dot of the pen.
          painter.drawPoint(QPointF(Pixels(p.x1), Pixels(p.y1)));
        } else {
          painter.drawEllipse(QPointF(Pixels(p.x1), Pixels(p.y1)), Pixels(p.x2), Pixels(p.x2));
        }
        break;
    }
  }
}

QRegion StepRegion(const EffectStep& step) {
  QRegion region;
  for (const Primitive& p : step.primitives) {
    const double margin = p.penWidth / 2.0 + 2;
    auto widened = [margin](QRectF r) {
      return r.normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect();
    };
    switch (p.shape) {
      case Shape::FilledBox:
        region += widened(CornersInPixels(p));
        break;
      case Shape::Circle:
        region += RingRegion(QPointF(Pixels(p.x1), Pixels(p.y1)), Pixels(p.x2), margin);
        break;
      case Shape::Line: {
        const QPointF from(Pixels(p.x1), Pixels(p.y1));
        const QPointF to(Pixels(p.x2), Pixels(p.y2));
        const QPointF span = to - from;
        const double length = std::max(std::abs(span.x()), std::abs(span.y()));
        const int pieces = std::clamp(static_cast<int>(length / 48) + 1, 1, 64);
        for (int i = 0; i < pieces; ++i) {
          region += widened(
              QRectF(from + span * (double(i) / pieces), from + span * (double(i + 1) / pieces)));
        }
        break;
      }
    }
  }
  return region;
}

QRegion StepCoverage(const EffectStep& step, const EffectColors& colors) {
  QRegion covered;
  if (!colors.fill) return covered;
  for (const Primitive& p : step.primitives) {
    if (p.shape != Shape::FilledBox || p.ink != Ink::Fill) continue;
    const QRectF box = CornersInPixels(p);
    // Whole pixels inside the box: its edges may fall between pixels.
    const QRect inside(
        QPoint(static_cast<int>(std::ceil(box.left())), static_cast<int>(std::ceil(box.top()))),
        QPoint(static_cast<int>(std::floor(box.right())) - 1,
               static_cast<int>(std::floor(box.bottom())) - 1));
    if (inside.isValid()) covered += inside;
  }
  return covered;
}

QRegion StepCanvas::Draw(const EffectStep& step) {
  QRegion changed = StepRegion(step).intersected(picture_.rect());
  if (trackPainted_) {
    changed -= painted_;
    painted_ += StepCoverage(step, colors_);
    trackPainted_ = painted_.rectCount() <= 16;
  }
  // Outside the region the step would paint nothing new: a growing box fills only its new
  // edge, not all of itself again.
  QPainter painter(&picture_);
  painter.setClipRegion(changed);
  DrawStep(painter, step, colors_);
  return changed;
}

int DrawWholePlan(QImage& image, EffectPlan& plan, EffectColors colors) {
  QPainter painter(&image);
  int steps = 0;
  if (plan.foreColorFromFill && colors.fill) colors.fore = *colors.fill;
  while (std::optional<EffectStep> step = plan.steps.Next()) {
    DrawStep(painter, *step, colors);
    ++steps;
  }
  return steps;
}

}  // namespace pgw
