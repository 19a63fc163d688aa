/*
 * Builds each screen-clearing effect as a coroutine generator of steps, each step a list of
 * primitives in twips (filled boxes, lines and circles) with a pause before or after it is drawn.
 * The kEffects table pairs each effect's code and name with a function that turns the box, the
 * mosaic's cell count q, a random source and an ending callback into an EffectPlan. MakeEffectPlan
 * clamps q, looks the code up and starts that effect's generator. Of the effects, only Mosaic and
 * TopDown ask the callback whether the show is ending.
 */
#include "saver/effects/effect_plan.h"

#include <cmath>
#include <iterator>

#include "saver/settings/number_text.h"

namespace pgw {
namespace {

std::int32_t Nearest(double value) {
  return static_cast<std::int32_t>(RoundHalfEven(value));
}

// Used for random picks: the mosaic's table has q + 1 cells per side, so a pick that comes out as
// q still lands inside it.
std::int32_t Floor(double value) {
  return static_cast<std::int32_t>(std::floor(value));
}

// A box keeps a pen 10 wide, so even a box of zero height, as HorizontalSplit makes, paints a
// band.
Primitive Box(double x1, double y1, double x2, double y2) {
  return {Shape::FilledBox, x1, y1, x2, y2, 10, Ink::Fill};
}

Primitive Line(double x1, double y1, double x2, double y2, int pen = 6, Ink ink = Ink::Fill) {
  return {Shape::Line, x1, y1, x2, y2, pen, ink};
}

// The radius goes in x2, where the drawing code reads it; a radius of 0 draws the pen's round dot.
Primitive Circle(double x, double y, double radius) {
  return {Shape::Circle, x, y, radius, 0, 10, Ink::Fill};
}

// Steps are made by these functions rather than from braced lists at the co_yield, which
// GCC 12 cannot keep alive across a suspension.
template <typename... Primitives>
EffectStep DrawThenPause(int pauseMs, Primitives... primitives) {
  // The last field is false here and true in PauseThenDraw; it tells which of the two orders the
  // step takes.
  return {std::vector<Primitive>{primitives...}, pauseMs, false};
}

template <typename... Primitives>
EffectStep PauseThenDraw(int pauseMs, Primitives... primitives) {
  return {std::vector<Primitive>{primitives...}, pauseMs, true};
}

// Values every effect works from.
struct Frame {
  // The centre is kept unrounded: with L = 0 and W = 1001, cx is 500.5.
  explicit Frame(const EffectBox& box)
      : L(box.L), T(box.T), W(box.W), H(box.H), cx(L + W / 2.0), cy(T + H / 2.0) {}
  double L, T, W, H, cx, cy;
};

// The box is cut into q by q cells of cw by ch twips, filled in random order. For example, W =
// 12000 and q = 7 give cw = Nearest(1714.29) = 1714. When no free cell turns up, a last box over
// the whole scale area fills whatever the random picks and the rounding left.
Generator<EffectStep> Mosaic(EffectBox box, int q, RandomSource& random,
                             std::function<bool()> showEnding) {
  const std::int32_t cw = Nearest(static_cast<double>(box.W) / q);
  const std::int32_t ch = Nearest(static_cast<double>(box.H) / q);
  std::vector<unsigned char> drawn(static_cast<std::size_t>((q + 1) * (q + 1)), 0);
  for (;;) {
    // Pick cells until a free one turns up; q * 10 misses in a row end the search.
    int misses = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    bool found = false;
    while (!found) {
      column = Floor(q * random.Uniform());
      row = Floor(q * random.Uniform());
      unsigned char& cell = drawn[static_cast<std::size_t>(column * (q + 1) + row)];
      if (cell == 0) {
        cell = 1;
        found = true;
      } else if (++misses == q * 10) {
        break;
      }
    }
    if (!found) break;
    co_yield DrawThenPause(0, Box(cw * column, ch * row, cw * (column + 1), ch * (row + 1)));
    // An ending show stops at once, without the final full box.
    if (showEnding()) co_return;
  }
  co_yield DrawThenPause(0, Box(0, 0, box.ScaleWidth, box.ScaleHeight));
}

// Bands of 70 twips, each ending at y, so the first lies just above T.
Generator<EffectStep> TopDown(Frame f, std::function<bool()> showEnding) {
  for (std::int32_t y = Nearest(f.T); y <= Nearest(f.T + f.H); y += 70) {
    if (showEnding()) co_return;
    co_yield DrawThenPause(3, Box(f.L, y - 70, f.L + f.W, y));
  }
}

Generator<EffectStep> BottomTop(Frame f) {
  // The loop runs down to 20 twips above T, and each band reaches 70 twips below its y.
  for (std::int32_t y = Nearest(f.T + f.H); y >= Nearest(f.T - 20); y -= 70) {
    co_yield DrawThenPause(3, Box(f.L, y + 70, f.L + f.W, y));
  }
}

Generator<EffectStep> LeftRight(Frame f) {
  // Starts at 0 rather than at L; strips are 90 twips wide every 100 and reach 20 above and 30
  // below the box.
  for (std::int32_t x = 0; x < f.L + f.W; x += 100) {
    co_yield DrawThenPause(4, Box(x, f.T - 20, x + 90, f.T + f.H + 30));
  }
}

Generator<EffectStep> RightLeft(Frame f) {
  for (std::int32_t x = Nearest(f.L + f.W); x >= Nearest(f.L); x -= 100) {
    co_yield DrawThenPause(4, Box(x, f.T - 30, x - 90, f.T + f.H + 30));
  }
}

// The half-side a grows by 50 from 1 while a - 50 is under half the larger side. For a side of 200
// this gives 1, 51 and 101, so the last square passes the box.
Generator<EffectStep> GrowingBox(Frame f) {
  const double side = f.W > f.H ? f.W : f.H;
  for (std::int32_t a = 1; a - 50 < side / 2; a += 50) {
    co_yield PauseThenDraw(4, Box(f.cx - a, f.cy - a, f.cx + a, f.cy + a));
  }
}

Generator<EffectStep> GrowingCircle(Frame f, std::int32_t maxRadius) {
  for (std::int32_t r = 0; r <= maxRadius; r += 80) {
    co_yield PauseThenDraw(15, Circle(f.cx, f.cy, r));
  }
}

Generator<EffectStep> TwoCircles(Frame f, std::int32_t maxRadius, RandomSource& random) {
  // The random source is reseeded here, so the variant does not follow from the mosaic's seed.
  random.ReseedFromClock();
  // Gives 1 to 4 for a value below 1; any other variant takes the four corners.
  const int variant = Floor(4 * random.Uniform()) + 1;
  std::vector<std::pair<double, double>> centres;
  std::int32_t bound = maxRadius;
  switch (variant) {
    case 1:
      centres = {{f.L + f.W, f.cy}, {f.L, f.cy}};
      break;
    case 2:
      centres = {{f.cx, f.T}, {f.cx, f.T + f.H}};
      break;
    case 3:
      centres = {{f.cx, f.T}, {f.cx, f.T + f.H}, {f.L + f.W, f.cy}, {f.L, f.cy}};
      // With four centres on the edge midpoints, half the larger side is radius enough.
      bound = f.W > f.H ? Nearest(f.W / 2) : Nearest(f.H / 2);
      break;
    default:
      centres = {{f.L, f.T}, {f.L + f.W, f.T}, {f.L, f.T + f.H}, {f.L + f.W, f.T + f.H}};
      break;
  }
  for (std::int32_t r = 0; r <= bound; r += 80) {
    EffectStep step = PauseThenDraw(20);
    // Every centre gets the same radius in one step, so the circles grow together.
    for (const auto& [x, y] : centres) step.primitives.push_back(Circle(x, y, r));
    co_yield std::move(step);
  }
}

Generator<EffectStep> VerticalSplit(Frame f) {
  for (int side = -1; side <= 1; side += 2) {  // left or upper half, then the other
    // The left half first (side -1), then the right; the lines use the fore ink.
    for (std::int32_t k = 0; k - 20 < f.W / 2; k += 45) {
      double x = f.cx + side * k;
      co_yield DrawThenPause(2, Line(x, f.T, x, f.T + f.H, 10, Ink::Fore));
    }
  }
}

Generator<EffectStep> HorizontalSplit(Frame f) {
  for (int side = -1; side <= 1; side += 2) {  // left or upper half, then the other
    for (std::int32_t k = 0; k - 20 < f.H / 2; k += 45) {
      double y = f.cy + side * k;
      co_yield DrawThenPause(2, Box(f.L, y, f.L + f.W, y));
    }
  }
}

Generator<EffectStep> Quadrants(Frame f) {
  for (int phase = 1; phase <= 4; ++phase) {
    // Bands of 20 twips every 70, in the order top left, bottom right, top right, bottom left.
    for (std::int32_t j = 1; j - 50 < f.H / 2; j += 70) {
      Primitive band;
      switch (phase) {
        case 1:  // top left
          band = Box(f.L, f.T + j - 20, f.cx, f.T + j);
          break;
        case 2:  // bottom right
          band = Box(f.cx, f.cy + j, f.L + f.W + 30, f.cy + j + 20);
          break;
        case 3:  // top right
          band = Box(f.cx, f.T + j - 20, f.L + f.W, f.T + j);
          break;
        default:  // bottom left
          band = Box(f.L, f.cy + j + 20, f.cx + 30, f.cy + j);
          break;
      }
      co_yield PauseThenDraw(4, band);
    }
  }
}

Generator<EffectStep> EraseLeft(Frame f) {
  // Lines from the top-left corner sweep along the bottom edge, then up the right edge.
  for (std::int32_t x = Nearest(f.L); x <= Nearest(f.L + f.W); x += 90) {
    co_yield DrawThenPause(1, Line(f.L, f.T, x, f.T + f.H));
  }
  for (std::int32_t y = Nearest(f.T + f.H); y >= Nearest(f.T); y -= 90) {
    co_yield DrawThenPause(1, Line(f.L, f.T, f.L + f.W, y));
  }
}

Generator<EffectStep> EraseRight(Frame f) {
  for (std::int32_t x = Nearest(f.L + f.W); x >= Nearest(f.L); x -= 90) {
    co_yield DrawThenPause(1, Line(f.L + f.W, f.T, x, f.T + f.H));
  }
  for (std::int32_t y = Nearest(f.T + f.H); y >= Nearest(f.T); y -= 90) {
    co_yield DrawThenPause(1, Line(f.L + f.W, f.T, f.L - 20, y));
  }
}

Generator<EffectStep> EraseFromCenter(Frame f) {
  auto fromCentre = [&f](double x, double y) { return Line(f.cx, f.cy, x, y); };
  // Each step draws four lines from the centre. The first loop walks their ends up and down the
  // sides until k reaches the centre's height above T; the second walks them along the top and
  // bottom.
  for (std::int32_t k = 0; Nearest(f.cy) - k >= Nearest(f.T); k += 60) {
    const double t = Nearest(f.cy) - k;
    co_yield DrawThenPause(4, fromCentre(f.L - 20, t), fromCentre(f.L + f.W, f.cy + k),
                           fromCentre(f.L + f.W, f.T + k), fromCentre(f.L - 20, f.T + f.H - k));
  }
  for (std::int32_t k = 0; Nearest(f.L) + k <= Nearest(f.cx); k += 60) {
    const double x = Nearest(f.L) + k;
    co_yield DrawThenPause(4, fromCentre(x, f.T - 20), fromCentre(f.L + f.W - k, f.T + f.H),
                           fromCentre(f.cx - k, f.T + f.H), fromCentre(f.cx + k, f.T - 20));
  }
}

// The plan for an unknown code: it yields no steps.
Generator<EffectStep> Nothing() {
  co_return;
}

}  // namespace

std::int32_t MaxRadius(const EffectBox& box) {
  // 1.1 times half the diagonal: W = 6000 and H = 8000 give 1.1 × 5000 = 5500.
  return Nearest(1.1 * std::sqrt(std::pow(box.W / 2.0, 2) + std::pow(box.H / 2.0, 2)));
}

namespace {

using Ending = std::function<bool()>;

// The plan of an effect that needs only the frame of its box.
template <Generator<EffectStep> (*wipe)(Frame)>
EffectPlan FramePlan(const EffectBox& box, std::int16_t, RandomSource&, Ending) {
  return {wipe(Frame(box))};
}

// The effects by code, from kFirstEffect on; each one row.
constexpr Effect kEffects[] = {
    {8, "Mosaic",
     [](const EffectBox& box, std::int16_t q, RandomSource& random, Ending ending) {
       return EffectPlan{Mosaic(box, q, random, std::move(ending))};
     }},
    {9, "Erase top-down",
     [](const EffectBox& box, std::int16_t, RandomSource&, Ending ending) {
       return EffectPlan{TopDown(Frame(box), std::move(ending))};
     }},
    {10, "Erase bottom-top", FramePlan<BottomTop>},
    {11, "Erase left-right", FramePlan<LeftRight>},
    {12, "Erase right-left", FramePlan<RightLeft>},
    {13, "Box", FramePlan<GrowingBox>},
    {14, "Circle",
     [](const EffectBox& box, std::int16_t, RandomSource&, Ending) {
       return EffectPlan{GrowingCircle(Frame(box), MaxRadius(box))};
     }},
    {15, "Two circles",
     [](const EffectBox& box, std::int16_t, RandomSource& random, Ending) {
       return EffectPlan{TwoCircles(Frame(box), MaxRadius(box), random)};
     }},
    // The split starts from the box's fore colour made the background colour.
    {16, "Vertical split",
     [](const EffectBox& box, std::int16_t, RandomSource&, Ending) {
       return EffectPlan{VerticalSplit(Frame(box)), true};
     }},
    {17, "Horizontal split", FramePlan<HorizontalSplit>},
    {18, "Quadrants", FramePlan<Quadrants>},
    {19, "Erase left", FramePlan<EraseLeft>},
    {20, "Erase right", FramePlan<EraseRight>},
    {21, "Erase from center", FramePlan<EraseFromCenter>},
};
// Keeps the table as long as the code range, so FindEffect's index stays inside it; the rows must
// still be in code order.
static_assert(std::size(kEffects) == kLastEffect - kFirstEffect + 1);

}  // namespace

std::span<const Effect> Effects() {
  return kEffects;
}

const Effect* FindEffect(std::int16_t code) {
  if (code < kFirstEffect || code > kLastEffect) return nullptr;
  return &kEffects[code - kFirstEffect];
}

// q is clamped through the reference, so the caller sees the value used: 3 becomes 5 and 120
// becomes 100.
EffectPlan MakeEffectPlan(std::int16_t code, const EffectBox& box, std::int16_t& q,
                          RandomSource& random, std::function<bool()> showEnding) {
  if (q < 5) q = 5;
  if (q > 100) q = 100;
  const Effect* effect = FindEffect(code);
  if (effect == nullptr) return {Nothing()};
  return effect->plan(box, q, random, std::move(showEnding));
}

}  // namespace pgw
