#include "saver/effects/effect_drawing.h"

#include <QPainterPath>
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

// The pixels between two circles around `centre`, in horizontal bands: in each band, the
// part between the inner and the outer circle, one box on either side of the centre or a
// single one where the band passes beyond the inner circle. A growing circle changes a
// ring at each step, while the box around it would be most of the screen.
QRegion RingRegion(QPointF centre, double inner, double outer) {
  constexpr int kBand = 16;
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

// How far past a primitive's outline its pen may paint: half the pen, and two pixels more
// for the curves a circle is drawn with and the rounding of edges to pixels.
double Margin(const Primitive& p) {
  return p.penWidth / 2.0 + 2;
}

// The pixels a primitive can change: the bounds of a box, the ring around a circle's
// outline, and for a line a chain of small boxes along it rather than the whole rectangle
// it spans.
QRegion PrimitiveRegion(const Primitive& p) {
  const double margin = Margin(p);
  auto widened = [margin](QRectF r) {
    return r.normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect();
  };
  switch (p.shape) {
    case Shape::FilledBox:
      return widened(CornersInPixels(p));
    case Shape::Circle: {
      const double radius = Pixels(p.x2);
      return RingRegion(QPointF(Pixels(p.x1), Pixels(p.y1)), radius - margin, radius + margin);
    }
    case Shape::Line: {
      const QPointF from(Pixels(p.x1), Pixels(p.y1));
      const QPointF to(Pixels(p.x2), Pixels(p.y2));
      const QPointF span = to - from;
      const double length = std::max(std::abs(span.x()), std::abs(span.y()));
      const int pieces = std::clamp(static_cast<int>(length / 48) + 1, 1, 64);
      QRegion region;
      for (int i = 0; i < pieces; ++i) {
        region += widened(
            QRectF(from + span * (double(i) / pieces), from + span * (double(i + 1) / pieces)));
      }
      return region;
    }
  }
  return {};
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
          // The ring the pen draws, filled between its two edges: a stroke of the circle
          // would work out those edges from many short pieces and their round joins.
          const QPointF centre(Pixels(p.x1), Pixels(p.y1));
          const double half = p.penWidth / 2.0;
          QPainterPath ring;
          ring.addEllipse(centre, Pixels(p.x2) + half, Pixels(p.x2) + half);
          if (Pixels(p.x2) > half)
            ring.addEllipse(centre, Pixels(p.x2) - half, Pixels(p.x2) - half);
          painter.fillPath(ring, *color);
        }
        break;
    }
  }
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

QRegion StepCanvas::Region(const Primitive& p) {
  const bool inked = p.ink == Ink::Fill ? colors_.fill.has_value() : true;
  if (p.shape != Shape::Circle || !inked) return PrimitiveRegion(p);
  const QPointF centre(Pixels(p.x1), Pixels(p.y1));
  const double radius = Pixels(p.x2);
  const double half = p.penWidth / 2.0;
  auto disc = std::find_if(discs_.begin(), discs_.end(),
                           [centre](const PaintedDisc& d) { return d.centre == centre; });
  if (disc == discs_.end()) disc = discs_.insert(discs_.end(), {centre, 0});
  // Inside the disc the effect has painted around this centre, the circle changes
  // nothing: only its outer edge is new.
  const QRegion region =
      RingRegion(centre, std::max(radius - Margin(p), disc->radius - 1), radius + Margin(p));
  // A circle whose pen reaches into the painted disc makes it larger, by less than the pen
  // for the curves the circle is drawn with. (A circle of no radius is the pen's dot.)
  constexpr double kCurveSlack = 2;
  if (radius - half + kCurveSlack <= disc->radius) {
    disc->radius = std::max(disc->radius, radius + half - kCurveSlack);
  }
  return region;
}

QRegion StepCanvas::Draw(const EffectStep& step) {
  QRegion changed;
  for (const Primitive& p : step.primitives) changed += Region(p);
  changed &= picture_.rect();
  if (trackPainted_) {
    changed -= painted_;
    painted_ += StepCoverage(step, colors_);
    trackPainted_ = painted_.rectCount() <= 16;
  }
  // Outside the region the step would paint nothing new: a growing box fills only its new
  // edge, not all of itself again. A region of many boxes (a circle's ring) would cost
  // more to clip a curve to than the curve costs to draw: the step is clipped to the
  // region's bounds instead, within which it paints again only what it painted before.
  constexpr int kClipBoxes = 16;
  QPainter painter(&picture_);
  if (changed.rectCount() <= kClipBoxes) {
    painter.setClipRegion(changed);
  } else {
    painter.setClipRect(changed.boundingRect());
  }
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
