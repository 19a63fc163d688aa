/*
 * Picks the entries the show shows in turn, at random or in order, along with the interval between
 * them and each change's effect. RotationState carries the last pick and the place in the sequence
 * from one call to the next.
 */
#include "saver/show/rotation.h"

#include <cmath>
#include <limits>

#include "saver/effects/effect_plan.h"
#include "saver/settings/number_text.h"

namespace pgw {
namespace {

// floor((count - 1) * r): 0 to count - 2 for a list of two or more entries.
int RandomDraw(const SaverSettings& settings, RandomSource& random) {
  return static_cast<int>(std::floor((settings.Pages.Count() - 1) * random.Uniform()));
}

}  // namespace

int ChooseFirstEntry(const SaverSettings& settings, RandomSource& random) {
  random.ReseedFromClock();
  int first = settings.RandomOrder ? RandomDraw(settings, random) : 0;
  // An empty list makes the draw floor(-r), which is -1 for any r above 0, hence the clamp.
  return first < 0 ? 0 : first;
}

int EntryToShow(const SaverSettings& settings, int chosen) {
  return settings.Pages.At(chosen).empty() ? 0 : chosen;
}

int ChooseNextEntry(RotationState& state, const SaverSettings& settings, RandomSource& random) {
  int shown = 0;
  int chosen = 0;
  if (settings.RandomOrder) {
    random.ReseedFromClock();
    chosen = RandomDraw(settings, random);
    // With five entries the draw is 0 to 3; bumping a repeat of the last pick can reach 4.
    if (chosen == state.LastIndex) ++chosen;
    shown = EntryToShow(settings, chosen);
  } else {
    ++state.SequenceIndex;
    if (settings.Pages.At(state.SequenceIndex).empty()) state.SequenceIndex = 0;
    shown = EntryToShow(settings, state.SequenceIndex);
  }
  // At the last entry the index becomes -1, so the next ++ gives 0.
  if (state.SequenceIndex == settings.Pages.Count() - 1) state.SequenceIndex = -1;
  state.LastIndex = chosen;
  return shown;
}

std::int64_t RotationIntervalMs(std::string_view withholdSeconds) {
  const double ms = RoundHalfEven(LeadingNumber(withholdSeconds) * 1000);
  // The negated test also sends NaN to 0.
  if (!(ms > 0)) return 0;
  constexpr double kLongest = static_cast<double>(std::numeric_limits<int>::max());
  return static_cast<std::int64_t>(ms < kLongest ? ms : kLongest);
}

std::int16_t TransitionForTick(std::int16_t effectCode, RandomSource& random) {
  if (effectCode == kRandomEffect) return PickRandomEffect(random);
  if (effectCode >= kFirstEffect && effectCode <= kNoEffect) return effectCode;
  return -1;
}

}  // namespace pgw
