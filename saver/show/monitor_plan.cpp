#include "saver/show/monitor_plan.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace pgw {
namespace {

// The number of views: the show always has the primary monitor's.
std::size_t Views(int monitors) {
  return static_cast<std::size_t>(std::max(monitors, 1));
}

// The first entry to show, with `state` set as the show sets it when it starts.
int StartRotation(RotationState& state, const SaverSettings& settings, RandomSource& random) {
  const int first = ChooseFirstEntry(settings, random);
  state.SequenceIndex = 0;
  state.LastIndex = first;
  return EntryToShow(settings, first);
}

// `entry` on view 0 and, by the mode, on the other views: the same entry, or none.
std::vector<int> SharedEntry(MonitorMode mode, int entry, std::size_t views) {
  std::vector<int> shown(views, mode == MonitorMode::Same ? entry : kNoEntry);
  shown[0] = entry;
  return shown;
}

// The entry after `entry` in list order: the next slot, or entry 0 where that is empty,
// as the rotation goes in list order.
int EntryAfter(const SaverSettings& settings, int entry) {
  const int next = entry + 1;
  return settings.Pages.At(next).empty() ? 0 : next;
}

// `entry`, or where a view in `shown` has it, the first entry after it in list order that
// none has; `entry` itself when there is none. The walk from `entry` meets each shown entry
// at most once before it comes round, so one step more than there are views is enough.
int EntryNotShown(const std::vector<int>& shown, const SaverSettings& settings, int entry) {
  int candidate = entry;
  for (std::size_t step = 0; step <= shown.size(); ++step) {
    if (std::ranges::find(shown, candidate) == shown.end()) return candidate;
    candidate = EntryAfter(settings, candidate);
  }
  return entry;
}

// Fills `shown` up to `views` entries, a rotation tick for each; a tick's entry that a view
// shows already gives way to the next one that none shows. The entry that took its place
// counts as the one chosen last, which the next random draw passes over.
void AddOwnEntries(std::vector<int>& shown, std::size_t views, RotationState& state,
                   const SaverSettings& settings, RandomSource& random) {
  while (shown.size() < views) {
    const int picked = ChooseNextEntry(state, settings, random);
    const int entry = EntryNotShown(shown, settings, picked);
    if (entry != picked) state.LastIndex = entry;
    shown.push_back(entry);
  }
}

}  // namespace

std::vector<int> FirstEntries(RotationState& state, const SaverSettings& settings,
                              RandomSource& random, int monitors) {
  const int first = StartRotation(state, settings, random);
  if (settings.Monitors != MonitorMode::Each) {
    return SharedEntry(settings.Monitors, first, Views(monitors));
  }
  std::vector<int> shown{first};
  AddOwnEntries(shown, Views(monitors), state, settings, random);
  return shown;
}

std::vector<int> NextEntries(RotationState& state, const SaverSettings& settings,
                             RandomSource& random, int monitors) {
  if (settings.Monitors != MonitorMode::Each) {
    return SharedEntry(settings.Monitors, ChooseNextEntry(state, settings, random),
                       Views(monitors));
  }
  std::vector<int> shown;
  AddOwnEntries(shown, Views(monitors), state, settings, random);
  return shown;
}

std::optional<int> PassOverEntry(RotationState& state, const SaverSettings& settings,
                                 RandomSource& random, int failedInARow) {
  if (failedInARow >= settings.Pages.Count()) return std::nullopt;
  return ChooseNextEntry(state, settings, random);
}

int HostedFirstEntry(RotationState& state, const SaverSettings& settings, RandomSource& random,
                     int monitorIndex) {
  int entry = StartRotation(state, settings, random);
  if (settings.Monitors != MonitorMode::Each) return entry;
  for (int step = 0; step < monitorIndex; ++step) entry = ChooseNextEntry(state, settings, random);
  return entry;
}

int MonitorIndexOf(const MonitorRect& window, std::vector<MonitorRect> monitors) {
  std::ranges::stable_sort(monitors, [](const MonitorRect& a, const MonitorRect& b) {
    return std::tie(a.left, a.top) < std::tie(b.left, b.top);
  });
  // Twice the centre against twice the edges: whole numbers, also for an odd size.
  const long long x = 2LL * window.left + window.width;
  const long long y = 2LL * window.top + window.height;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const MonitorRect& m = monitors[i];
    if (x >= 2LL * m.left && x < 2LL * m.left + 2LL * m.width && y >= 2LL * m.top &&
        y < 2LL * m.top + 2LL * m.height) {
      return static_cast<int>(i);
    }
  }
  return 0;
}

void PassOnWhereNothingChanges(std::vector<int>& next, const std::vector<int>& shown) {
  if (next.size() < 2 || next != shown) return;
  std::rotate(next.begin(), next.begin() + 1, next.end());
}

}  // namespace pgw
