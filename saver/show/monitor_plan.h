// Which entry each monitor shows, by the settings' monitor mode, on the rotation's rules:
// one view per monitor, view 0 on the primary monitor. With one monitor every mode goes
// exactly as the rotation alone.
#pragma once

#include <optional>
#include <vector>

#include "saver/effects/random_source.h"
#include "saver/settings/saver_settings.h"
#include "saver/show/rotation.h"

namespace pgw {

// A view that shows no entry, only the background colour.
inline constexpr int kNoEntry = -1;

// The entries the show starts with, one for each of `monitors` views (at least one).
// View 0 takes the first entry (ChooseFirstEntry, EntryToShow) and `state` starts from it
// as the show starts it. Each: the other views take the entries that rotation ticks would
// give next, another entry where one is already shown (see NextEntries). Same: they show
// view 0's entry. One: they show none (kNoEntry).
std::vector<int> FirstEntries(RotationState& state, const SaverSettings& settings,
                              RandomSource& random, int monitors);

// The entries of one change of entry, one for each of `monitors` views (at least one).
// Same: one rotation tick (ChooseNextEntry) for all. One: one tick for view 0, none for the
// others. Each: a tick for each view in turn; an entry already shown by an earlier view of
// the change gives way to the next one in list order (wrapping at the first empty slot,
// as the list order does) that none shows, so that no two views show the same entry while
// the list has as many as there are views. With fewer, entries repeat.
std::vector<int> NextEntries(RotationState& state, const SaverSettings& settings,
                             RandomSource& random, int monitors);

// The entry a view takes in place of one that failed to load, the `failedInARow`th to
// fail one after the other: the entry of the next rotation tick (ChooseNextEntry), or
// nothing once as many have failed in a row as the list holds, when the view shows the
// background colour until a rotation tick tries again.
std::optional<int> PassOverEntry(RotationState& state, const SaverSettings& settings,
                                 RandomSource& random, int failedInARow);

// The entries of a change, `next`, for views that show `shown` now: where no view would
// change (the list has as many entries as there are views, say), the views pass their
// entries on by one, so that every monitor still changes.
void PassOnWhereNothingChanges(std::vector<int>& next, const std::vector<int>& shown);

// The first entry of the copy of the show that a screen saver host runs on its monitor
// `monitorIndex` (a host runs one copy per monitor). Each: the first entry and then
// `monitorIndex` rotation ticks, `state` as after them, so that the copies start on
// different entries. Same and One: the first entry, as the copy on monitor 0.
int HostedFirstEntry(RotationState& state, const SaverSettings& settings, RandomSource& random,
                     int monitorIndex);

// A place on the screen, in pixels.
struct MonitorRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The monitor a host's window lies on: the index, counting the monitors from left to
// right and, where they share a left edge, from top to bottom, of the first that holds
// the window's centre. 0 when none holds it or there are no monitors.
int MonitorIndexOf(const MonitorRect& window, std::vector<MonitorRect> monitors);

}  // namespace pgw
