/*
 * Clock-seeded uniform numbers in [0, 1), and the pick of a random effect code from them.
 */
#include "saver/effects/random_source.h"

#include <chrono>
#include <cmath>

#include "saver/effects/effect_plan.h"

namespace pgw {

ClockSeededRandom::ClockSeededRandom() {
  ReseedFromClock();
}

double ClockSeededRandom::Uniform() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

void ClockSeededRandom::ReseedFromClock() {
  engine_.seed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

std::int16_t PickRandomEffect(RandomSource& random) {
  random.ReseedFromClock();
  const auto count = static_cast<double>(Effects().size());
  // With the 14 effects, u = 0.5 gives floor(7) + 8 = 15; u below 1 keeps the code within 8..21.
  return static_cast<std::int16_t>(std::floor(count * random.Uniform()) + kFirstEffect);
}

}  // namespace pgw
