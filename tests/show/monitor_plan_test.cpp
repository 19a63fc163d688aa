#include "saver/show/monitor_plan.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "tests/effects/scripted_random.h"
#include "tests/show/numbered_entries.h"

namespace pgw {
namespace {

using Views = std::vector<int>;
constexpr int N = kNoEntry;

// A record with `entries` entries in the first slots, in list or random order, showing
// them on the monitors by `mode`.
SaverSettings List(int entries, bool random, MonitorMode mode = MonitorMode::Each) {
  SaverSettings s = test::NumberedEntries(entries, random);
  s.Monitors = mode;
  return s;
}

// The views' entries at the start and after each of `changes` changes of entry.
std::vector<Views> Plan(const SaverSettings& s, RandomSource& random, int monitors, int changes) {
  RotationState state;
  std::vector<Views> plan{FirstEntries(state, s, random, monitors)};
  for (int i = 0; i < changes; ++i) plan.push_back(NextEntries(state, s, random, monitors));
  return plan;
}

struct PlanCase {
  const char* name;
  MonitorMode mode;
  int monitors;
  int entries;
  bool random;
  std::deque<double> draws;  // the random numbers, the last one repeated
  std::vector<Views> shown;  // at the start, then after each change
};

void PrintTo(const PlanCase& c, std::ostream* os) {
  *os << c.name;
}

class MonitorPlans : public testing::TestWithParam<PlanCase> {};

TEST_P(MonitorPlans, ShowTheEntriesOfTheMode) {
  const PlanCase& c = GetParam();
  test::ScriptedRandom random(c.draws);
  const int changes = static_cast<int>(c.shown.size()) - 1;
  EXPECT_EQ(Plan(List(c.entries, c.random, c.mode), random, c.monitors, changes), c.shown);
}

constexpr MonitorMode Each = MonitorMode::Each;
constexpr MonitorMode Same = MonitorMode::Same;
constexpr MonitorMode One = MonitorMode::One;

// Random order draws floor((entries - 1) * r), moved one on where it hits the entry
// chosen last; the rows' comments follow the draws.
INSTANTIATE_TEST_SUITE_P(
    MonitorPlan, MonitorPlans,
    testing::Values(
        PlanCase{"EachListOneMonitor", Each, 1, 3, false, {}, {{0}, {1}, {2}, {0}}},
        PlanCase{"EachListTwoOfFive", Each, 2, 5, false, {}, {{0, 1}, {2, 3}, {4, 0}, {1, 2}}},
        PlanCase{"EachListThreeOfFive", Each, 3, 5, false, {}, {{0, 1, 2}, {3, 4, 0}, {1, 2, 3}}},
        PlanCase{"EachListThreeOfThree", Each, 3, 3, false, {}, {{0, 1, 2}, {0, 1, 2}}},
        // Fewer entries than views: the list comes round within a change.
        PlanCase{"EachListThreeOfTwo", Each, 3, 2, false, {}, {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}},
        PlanCase{"EachListTwoOfOne", Each, 2, 1, false, {}, {{0, 0}, {0, 0}}},
        PlanCase{"EachListTwoOfNone", Each, 2, 0, false, {}, {{0, 0}, {0, 0}}},
        PlanCase{"SameListThreeOfThree",
                 Same,
                 3,
                 3,
                 false,
                 {},
                 {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}}},
        PlanCase{"SameListTwoOfFive", Same, 2, 5, false, {}, {{0, 0}, {1, 1}, {2, 2}}},
        PlanCase{"SameListOneMonitor", Same, 1, 2, false, {}, {{0}, {1}, {0}}},
        PlanCase{"OneListTwoOfThree", One, 2, 3, false, {}, {{0, N}, {1, N}, {2, N}, {0, N}}},
        PlanCase{"OneListThreeOfOne", One, 3, 1, false, {}, {{0, N, N}, {0, N, N}}},
        PlanCase{"OneListOneMonitor", One, 1, 3, false, {}, {{0}, {1}, {2}}},
        PlanCase{"NoMonitorsIsOneView", Each, 0, 3, false, {}, {{0}, {1}}},
        // 0.3 -> 1; 0.3 -> 1, the last, so 2. 0.99 -> 3; 0.0 -> 0.
        PlanCase{"EachRandomTwoOfFive", Each, 2, 5, true, {0.3, 0.3, 0.99, 0.0}, {{1, 2}, {3, 0}}},
        // 0.5 -> 2; 0.0 -> 0; 0.5 -> 2, shown, so 3, now the last. 0.75 -> 3, the last, so
        // 4; 0.75 -> 3; 0.99 -> 3, the last, so 4, shown, so past the end to 0. 0.0 -> 0,
        // the last, so 1; 0.25 -> 1, the last, so 2; 0.25 -> 1, shown, 2 too, so 3.
        PlanCase{"EachRandomThreeOfFiveCollide",
                 Each,
                 3,
                 5,
                 true,
                 {0.5, 0.0, 0.5, 0.75, 0.75, 0.99, 0.0, 0.25, 0.25},
                 {{2, 0, 3}, {4, 3, 0}, {1, 2, 3}}},
        // 0.9 -> 1; 0.9 -> 1, the last, so 2; 0.0 -> 0. 0.0 -> 0, the last, so 1; 0.0 -> 0;
        // 0.0 -> 0, the last, so 1, shown, so 2.
        PlanCase{"EachRandomThreeOfThreeCollide",
                 Each,
                 3,
                 3,
                 true,
                 {0.9, 0.9, 0.0},
                 {{1, 2, 0}, {1, 0, 2}}},
        // One entry: every draw is 0, moved on to the empty slot 1, which shows entry 0.
        PlanCase{"EachRandomTwoOfOne", Each, 2, 1, true, {0.5}, {{0, 0}, {0, 0}}},
        // Two entries: every draw is 0, moved on to 1 where 0 is the last.
        PlanCase{
            "EachRandomThreeOfTwo", Each, 3, 2, true, {0.5}, {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}},
        // 0.9 -> 1; 0.9 -> 1, the last, so 2; 0.9 -> 1.
        PlanCase{"SameRandomTwoOfThree", Same, 2, 3, true, {0.9}, {{1, 1}, {2, 2}, {1, 1}}},
        // 0.6 -> 2; 0.6 -> 2, the last, so 3; 0.6 -> 2.
        PlanCase{
            "OneRandomThreeOfFive", One, 3, 5, true, {0.6}, {{2, N, N}, {3, N, N}, {2, N, N}}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// An entry list with a gap: random order may choose the empty slot, which shows entry 0;
// a view that would show entry 0 a second time gives way to entry 1.
TEST(MonitorPlan, EntryShownThroughAnEmptySlotGivesWay) {
  SaverSettings s = List(4, true);
  s.Pages[2].clear();
  // 0.0 -> 0; 0.9 -> 1. 0.9 -> 1, the last, so the empty 2: entry 0; 0.0 -> 0, shown, so 1.
  test::ScriptedRandom random({0.0, 0.9, 0.9, 0.0});
  EXPECT_EQ(Plan(s, random, 2, 1), (std::vector<Views>{{0, 1}, {0, 1}}));
}

// With one monitor, every mode goes through the entries exactly as the rotation alone:
// the same entries, the same state and as many draws, in list and random order.
TEST(MonitorPlan, OneMonitorGoesAsTheRotation) {
  const std::deque<double> draws = {0.1, 0.9,  0.5, 0.0, 0.99, 0.3,  0.7, 0.45,
                                    0.6, 0.05, 0.8, 0.2, 0.65, 0.35, 0.0, 0.95};
  for (MonitorMode mode : {Each, Same, One}) {
    for (bool randomOrder : {false, true}) {
      for (int entries : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", random "
                                        << randomOrder << ", entries " << entries);
        const SaverSettings s = List(entries, randomOrder, mode);
        test::ScriptedRandom planRandom(draws);
        test::ScriptedRandom rotationRandom(draws);
        RotationState plan{7, 7};
        RotationState rotation;
        const int first = ChooseFirstEntry(s, rotationRandom);
        rotation.LastIndex = first;
        EXPECT_EQ(FirstEntries(plan, s, planRandom, 1), Views{EntryToShow(s, first)});
        for (int change = 0; change < 12; ++change) {
          SCOPED_TRACE(change);
          EXPECT_EQ(plan.SequenceIndex, rotation.SequenceIndex);
          EXPECT_EQ(plan.LastIndex, rotation.LastIndex);
          EXPECT_EQ(NextEntries(plan, s, planRandom, 1),
                    Views{ChooseNextEntry(rotation, s, rotationRandom)});
        }
        EXPECT_EQ(planRandom.reseeds, rotationRandom.reseeds);
        // Neighbouring draws differ, so the next one tells whether as many were taken.
        EXPECT_EQ(planRandom.Uniform(), rotationRandom.Uniform());
      }
    }
  }
}

// Whatever the draws, no two views show the same entry while there are enough entries,
// and no view shows an entry outside the list.
TEST(MonitorPlan, EachMonitorItsOwnEntryWhileThereAreEnough) {
  ClockSeededRandom random;
  for (int monitors = 1; monitors <= 4; ++monitors) {
    for (int entries : {1, 2, 3, 4, 5, 7}) {
      for (bool randomOrder : {false, true}) {
        SCOPED_TRACE(testing::Message() << monitors << " monitors, " << entries << " entries");
        for (const Views& views : Plan(List(entries, randomOrder), random, monitors, 300)) {
          ASSERT_EQ(views.size(), static_cast<std::size_t>(monitors));
          for (std::size_t i = 0; i < views.size(); ++i) {
            ASSERT_GE(views[i], 0);
            ASSERT_LT(views[i], entries);
            for (std::size_t j = 0; j < i && entries >= monitors; ++j) {
              ASSERT_NE(views[i], views[j]);
            }
          }
        }
      }
    }
  }
}

// Two entries on two monitors would stay put at every change: they swap instead. Any
// change that moves at least one view stays as it is.
// A failed entry gives way to the next tick's entry, in list order or at random, until
// as many have failed in a row as the list holds.
TEST(MonitorPlan, FailedEntriesArePassedOverUntilAllOfTheListFailed) {
  struct Row {
    int entries;
    bool random;
    int shownLast;  // the rotation's last entry, the one that failed
    int failedInARow;
    std::optional<int> next;
  };
  const Row rows[] = {
      {4, false, 1, 1, 2},
      {4, false, 3, 3, 0},
      {4, false, 2, 4, std::nullopt},
      {4, true, 0, 1, 2},
      {2, true, 0, 1, 1},
      {2, true, 1, 2, std::nullopt},
      {1, false, 0, 1, std::nullopt},
  };
  for (const Row& row : rows) {
    test::ScriptedRandom random({0.9});
    RotationState state{row.shownLast, row.shownLast};
    EXPECT_EQ(PassOverEntry(state, List(row.entries, row.random), random, row.failedInARow),
              row.next)
        << row.entries << " entries, " << (row.random ? "random" : "in order") << ", "
        << row.failedInARow << " failed";
  }
}

TEST(MonitorPlan, ViewsPassTheirEntriesOnWhereNoneWouldChange) {
  struct Row {
    Views next, shown, passed;
  };
  for (const Row& row :
       {Row{{0, 1}, {0, 1}, {1, 0}}, Row{{0, 1, 2}, {0, 1, 2}, {1, 2, 0}},
        Row{{2, 0}, {0, 1}, {2, 0}}, Row{{0, 2}, {0, 1}, {0, 2}}, Row{{0}, {0}, {0}}}) {
    Views next = row.next;
    PassOnWhereNothingChanges(next, row.shown);
    EXPECT_EQ(next, row.passed);
  }
}

struct HostedCase {
  const char* name;
  MonitorMode mode;
  bool random;
  std::deque<double> draws;
  int entries[3];  // the first entry of the copy on monitor 0, 1 and 2
  int next[3];     // the entry of that copy's first rotation tick
};

void PrintTo(const HostedCase& c, std::ostream* os) {
  *os << c.name;
}

class HostedCopies : public testing::TestWithParam<HostedCase> {};

TEST_P(HostedCopies, CopiesStartByTheirMonitor) {
  const HostedCase& c = GetParam();
  const SaverSettings s = List(5, c.random, c.mode);
  for (int monitor = 0; monitor < 3; ++monitor) {
    SCOPED_TRACE(monitor);
    test::ScriptedRandom random(c.draws);
    RotationState state{7, 7};
    EXPECT_EQ(HostedFirstEntry(state, s, random, monitor), c.entries[monitor]);
    EXPECT_EQ(ChooseNextEntry(state, s, random), c.next[monitor]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MonitorPlan, HostedCopies,
    testing::Values(HostedCase{"EachList", Each, false, {}, {0, 1, 2}, {1, 2, 3}},
                    HostedCase{"SameList", Same, false, {}, {0, 0, 0}, {1, 1, 1}},
                    HostedCase{"OneList", One, false, {}, {0, 0, 0}, {1, 1, 1}},
                    // 0.5 -> 2; 0.5 -> 2, the last, so 3; 0.0 -> 0; 0.0 -> 0, the last, so 1.
                    HostedCase{"EachRandom", Each, true, {0.5, 0.5, 0.0}, {2, 3, 0}, {3, 0, 1}},
                    HostedCase{"SameRandom", Same, true, {0.5, 0.5, 0.0}, {2, 2, 2}, {3, 3, 3}},
                    HostedCase{"OneRandom", One, true, {0.5, 0.5, 0.0}, {2, 2, 2}, {3, 3, 3}}),
    [](const testing::TestParamInfo<HostedCase>& info) { return info.param.name; });

// In list order the copies a host runs start where the views of one show would.
TEST(MonitorPlan, HostedCopiesStartAsTheViewsOfOneShow) {
  const SaverSettings s = List(5, false);
  test::ScriptedRandom random;
  RotationState shared;
  const Views views = FirstEntries(shared, s, random, 4);
  for (int monitor = 0; monitor < 4; ++monitor) {
    RotationState own;
    EXPECT_EQ(HostedFirstEntry(own, s, random, monitor), views[static_cast<std::size_t>(monitor)]);
  }
}

struct IndexCase {
  const char* name;
  MonitorRect window;
  std::vector<MonitorRect> monitors;
  int index;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.name;
}

class MonitorIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(MonitorIndex, IsTheMonitorOfTheWindowsCentre) {
  EXPECT_EQ(MonitorIndexOf(GetParam().window, GetParam().monitors), GetParam().index);
}

// Three monitors side by side, given out of order: the middle one, the left one, the
// right one.
const std::vector<MonitorRect> kRow = {
    {1920, 0, 1920, 1080}, {0, 0, 1920, 1080}, {3840, 0, 1280, 1024}};
// Two monitors one above the other, the lower one first, and one left of both.
const std::vector<MonitorRect> kColumn = {
    {0, 1080, 1920, 1080}, {0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};

INSTANTIATE_TEST_SUITE_P(
    MonitorPlan, MonitorIndex,
    testing::Values(IndexCase{"LeftMonitorWhole", {0, 0, 1920, 1080}, kRow, 0},
                    IndexCase{"MiddleMonitorWhole", {1920, 0, 1920, 1080}, kRow, 1},
                    IndexCase{"RightMonitorWhole", {3840, 0, 1280, 1024}, kRow, 2},
                    IndexCase{"SmallWindowOnTheRight", {4000, 500, 100, 100}, kRow, 2},
                    IndexCase{"StraddlingMostlyLeft", {1500, 100, 800, 600}, kRow, 0},
                    IndexCase{"StraddlingMostlyMiddle", {1700, 100, 800, 600}, kRow, 1},
                    IndexCase{"CentreOnTheEdgeIsTheRightOne", {1000, 0, 1840, 1080}, kRow, 1},
                    IndexCase{"CentreHalfAPixelRight", {1000, 0, 1841, 1080}, kRow, 1},
                    IndexCase{"CentreHalfAPixelLeft", {999, 0, 1841, 1080}, kRow, 0},
                    IndexCase{"BelowTheShorterMonitorIsNone", {4000, 1030, 100, 40}, kRow, 0},
                    IndexCase{"OutsideAll", {9000, 9000, 100, 100}, kRow, 0},
                    IndexCase{"LeftOfAll", {-500, 0, 200, 200}, kRow, 0},
                    IndexCase{"LeftOfZero", {-1280, 0, 1280, 1024}, kColumn, 0},
                    IndexCase{"Upper", {0, 0, 1920, 1080}, kColumn, 1},
                    IndexCase{"Lower", {0, 1080, 1920, 1080}, kColumn, 2},
                    IndexCase{"NoMonitors", {0, 0, 640, 480}, {}, 0},
                    IndexCase{"OneMonitor", {100, 100, 640, 480}, {{0, 0, 1920, 1080}}, 0}),
    [](const testing::TestParamInfo<IndexCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pgw
